// Every value the settings file stores, recorded into a call log as "settings_write".
#pragma once

#include <string_view>

#include "diagnostics/call_log.h"
#include "services/settings_file.h"

namespace zintra {

// The log must outlive the settings file.
inline void record_settings_writes(SettingsFile& settings, CallLog& log) {
  settings.set_stored_observer(
      [&log](std::string_view section, std::string_view key, double value) {
        log.add("settings_write", {section, key, value});
      });
}

}  // namespace zintra
