// Every setting the game saves, one row each: its section and key in saves.ini, what it holds,
// and what it reads as while missing. Code names a setting by its row, never by its key's
// spelling, so a misspelt setting does not compile.
#pragma once

#include <array>
#include <string_view>

namespace zintra {

// The file every saved setting lives in.
inline constexpr std::string_view saves_file = "saves.ini";

enum class SettingType {
  count,   // a whole number
  on_off,  // 1 on, 0 off
};

struct SavedSetting {
  std::string_view section;
  std::string_view key;
  SettingType type;
  double fallback;
};

// name (also its key), section, type, fallback
#define ZINTRA_SAVED_SETTINGS(X)          \
  X(best_score, "saves", count, 0)        \
  /* the last run's points, at its end */ \
  X(points, "saves", count, 0)            \
  X(sound, "saves", on_off, 1)

namespace saved {
#define ZINTRA_SAVED_SETTING_ROW(name, section, type, fallback) \
  inline constexpr SavedSetting name{section, #name, SettingType::type, fallback};
ZINTRA_SAVED_SETTINGS(ZINTRA_SAVED_SETTING_ROW)
#undef ZINTRA_SAVED_SETTING_ROW

// In the table's order, for what shows every setting (the state dump).
#define ZINTRA_SAVED_SETTING_ENTRY(name, section, type, fallback) name,
inline constexpr std::array all{ZINTRA_SAVED_SETTINGS(ZINTRA_SAVED_SETTING_ENTRY)};
#undef ZINTRA_SAVED_SETTING_ENTRY
}  // namespace saved

}  // namespace zintra
