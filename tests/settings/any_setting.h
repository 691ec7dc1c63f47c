// A setting outside the game's table, for tests of the file layer's own rules (sections, keys and
// fallbacks of any spelling).
#pragma once

#include <string_view>

#include "services/saved_settings.h"

namespace zintra {

[[nodiscard]] constexpr SavedSetting any_setting(std::string_view section, std::string_view key,
                                                 double fallback = 0) {
  return SavedSetting{section, key, SettingType::count, fallback};
}

}  // namespace zintra
