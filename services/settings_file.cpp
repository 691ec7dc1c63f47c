/*
 * Keeps parsed settings files in a map and moves numbers between them and storage. open makes one
 * entry current, loading it at its first use, and read, write and close then work through that
 * entry. write changes memory and marks the entry; close hands a marked entry to store, unless
 * load found it unreadable. Because load gives an entry even when reading fails, callers have no
 * error to handle.
 */
#include "services/settings_file.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zintra {

SettingsFile::SettingsFile(Storage& storage, ProblemLog& problems)
    : storage_(storage), problems_(problems) {}

void SettingsFile::open(std::string_view name) {
  // A file still open is closed before current_ moves on, so its changes are stored under its own
  // name.
  if (is_open_) close();
  is_open_ = true;
  if (current_name_ != nullptr && *current_name_ == name) return;
  auto found = files_.find(name);
  // The entry stays cached even for a missing or unreadable file, so storage is read once per
  // name.
  if (found == files_.end()) found = files_.emplace(std::string(name), load(name)).first;
  current_name_ = &found->first;
  current_ = &found->second;
}

double SettingsFile::read(const SavedSetting& setting) const {
  if (current_ == nullptr) return setting.fallback;
  return current_->document.number(setting.section, setting.key).value_or(setting.fallback);
}

void SettingsFile::write(const SavedSetting& setting, double value) {
  const std::string_view section = setting.section;
  const std::string_view key = setting.key;
  if (current_ == nullptr || !current_->document.set_number(section, key, value)) return;
  current_->unsaved = true;
  std::vector<ChangedKey>& changed = current_->changed;
  const bool known = std::any_of(changed.begin(), changed.end(), [&](const ChangedKey& entry) {
    return entry.section == section && entry.key == key;
  });
  // One entry per key: after writes of 3 and then 5 the observer hears once, with 5, because store
  // looks the value up again.
  if (!known) changed.push_back({std::string(section), std::string(key)});
}

void SettingsFile::close() {
  if (!is_open_) return;
  is_open_ = false;
  if (current_->unsaved && !current_->untouchable) store(*current_name_, *current_);
}

const IniDocument* SettingsFile::document(std::string_view name) const {
  const auto found = files_.find(name);
  return found == files_.end() ? nullptr : &found->second.document;
}

void SettingsFile::set_stored_observer(StoredObserver observer) {
  stored_observer_ = std::move(observer);
}

SettingsFile::CachedFile SettingsFile::load(std::string_view name) {
  CachedFile file;
  StorageRead stored = storage_.read(name);
  // Missing is not unreadable: the empty document may be stored, which creates the file.
  if (stored.status == StorageRead::Status::missing) return file;
  if (stored.status != StorageRead::Status::found) {
    file.untouchable = true;
    report_unreadable(name, stored.error);
    return file;
  }
  Result<IniDocument> parsed = IniDocument::parse(stored.text);
  if (!parsed) {
    file.untouchable = true;
    report_unreadable(name, parsed.error());
    return file;
  }
  file.document = std::move(parsed).value();
  return file;
}

void SettingsFile::store(const std::string& name, CachedFile& file) {
  // Dropped either way: retrying a broken disk every frame would only cost frames. The next
  // real change stores the whole file again, the dropped values included.
  file.unsaved = false;
  if (!storage_.write(name, file.document.text())) {
    report_store_failure(name);
    return;
  }
  // A failed write returns before this, so the changed keys wait for the next successful store.
  // The list is emptied before the observer runs, so a write made from inside it is not lost.
  const std::vector<ChangedKey> changed = std::exchange(file.changed, {});
  if (!stored_observer_) return;
  for (const ChangedKey& entry : changed) {
    stored_observer_(entry.section, entry.key,
                     file.document.number(entry.section, entry.key).value_or(0));
  }
}

void SettingsFile::report_unreadable(std::string_view name, std::string_view reason) {
  std::string message = "zintra: could not read ";
  message.append(name).append(" (").append(reason);
  message.append("); playing on with defaults and leaving it untouched\n");
  problems_.report(message);
}

void SettingsFile::report_store_failure(std::string_view name) {
  if (store_failure_reported_) return;
  store_failure_reported_ = true;
  std::string message = "zintra: could not save ";
  message.append(name).append("; playing on without saving\n");
  problems_.report(message);
}

}  // namespace zintra
