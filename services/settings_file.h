// The game's saved settings: open a file, read and write numbers, close it.
//
// The game-over screen runs open / read / write / close every frame, so each file is read from
// Storage once per launch and kept parsed in memory; a write that changes nothing is skipped,
// and only a close after a real change stores the file. Nothing here stops the game: a store
// that fails is dropped (the values stay in memory for the rest of the launch) and noted once
// in the platform's problem log. A file that is there but cannot be read or parsed reads as
// defaults and is never stored over in that launch, so the player's file survives whatever kept
// us from reading it; that too is noted there.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/problem_log.h"
#include "platform/storage.h"
#include "services/ini_document.h"
#include "services/saved_settings.h"

namespace zintra {

class SettingsFile {
 public:
  // Told of each key whose new value has just been stored.
  using StoredObserver =
      std::function<void(std::string_view section, std::string_view key, double value)>;

  SettingsFile(Storage& storage, ProblemLog& problems);

  // Opening a file that does not exist is fine: reads then give their fallbacks.
  void open(std::string_view name);
  // A setting is named by its row (saved_settings.h), never by a key spelt at the call.
  // The stored number, or the row's fallback when the key is missing or does not hold a finite
  // number. Outside open / close this reads the file opened last.
  [[nodiscard]] double read(const SavedSetting& setting) const;
  // Creates the section and key as needed. Outside open / close this writes to the file opened
  // last and is stored at its next close.
  void write(const SavedSetting& setting, double value);
  // Stores the file when a write since the last store changed it.
  void close();

  // What this launch holds for a file, for tools that show what was stored; null before the
  // file was first opened.
  [[nodiscard]] const IniDocument* document(std::string_view name) const;
  void set_stored_observer(StoredObserver observer);

 private:
  struct ChangedKey {
    std::string section;
    std::string key;
  };
  struct CachedFile {
    IniDocument document;
    bool unsaved = false;
    // What is on disk could not be read: this launch works on its defaults in memory only.
    bool untouchable = false;
    // Keys changed since the last successful store, for the observer.
    std::vector<ChangedKey> changed;
  };

  [[nodiscard]] CachedFile load(std::string_view name);
  void store(const std::string& name, CachedFile& file);
  void report_unreadable(std::string_view name, std::string_view reason);
  void report_store_failure(std::string_view name);

  Storage& storage_;
  ProblemLog& problems_;
  std::map<std::string, CachedFile, std::less<>> files_;
  // The file opened last; map nodes never move, so the pointers stay valid.
  const std::string* current_name_ = nullptr;
  CachedFile* current_ = nullptr;
  bool is_open_ = false;
  bool store_failure_reported_ = false;
  StoredObserver stored_observer_;
};

}  // namespace zintra
