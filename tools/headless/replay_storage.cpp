/*
 * Writes land in an in-memory map and, when there is a folder, on disk first; reads look in the
 * map, then in the folder. Each name is vetted once before its first disk write, and the verdict
 * holds for the rest of the replay.
 */
#include "tools/headless/replay_storage.h"

#include <utility>

#include "diagnostics/shown_bytes.h"
#include "services/ini_document.h"

namespace zintra {

StorageRead ReplayStorage::read(std::string_view name) {
  if (const auto found = written_.find(name); found != written_.end()) {
    return StorageRead::found(found->second);
  }
  return folder_ ? folder_->read(name) : StorageRead::missing();
}

// Needs a folder: write tests folder_ before calling. Later calls for a name answer from kept_ or
// checked_ without parsing the file again.
bool ReplayStorage::may_replace(std::string_view name) {
  if (kept_.contains(name)) return false;
  if (checked_.contains(name)) return true;
  // The game's files are INI documents; one that does not parse is as unreadable to it.
  const StorageRead there = folder_->read(name);
  std::string why = there.error;
  if (there.status == StorageRead::Status::found) {
    if (Result<IniDocument> parsed = IniDocument::parse(there.text); !parsed) why = parsed.error();
  }
  if (there.status == StorageRead::Status::unreadable || !why.empty()) {
    kept_.emplace(name);
    errors_ << "zintra-headless: " << shown_bytes(name) << " in the save folder cannot be read ("
            << why << "); the replay leaves it untouched\n";
    return false;
  }
  checked_.emplace(name);
  return true;
}

bool ReplayStorage::write(std::string_view name, std::string_view text) {
  if (folder_ && !may_replace(name)) return false;
  // Disk comes first, so a failed write leaves the earlier text in memory for read.
  if (folder_ && !folder_->write(name, text)) return false;
  written_.insert_or_assign(std::string(name), std::string(text));
  return true;
}

}  // namespace zintra
