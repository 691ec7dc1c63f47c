// Small named text files in the application's private writable storage.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace zintra {

// What a read found. A file that exists but could not be read is not "missing": the game must
// not replace what it could not see.
struct StorageRead {
  enum class Status { found, missing, unreadable };

  Status status = Status::missing;
  std::string text;   // the whole file, when found
  std::string error;  // why it could not be read, when unreadable

  bool operator==(const StorageRead&) const = default;

  [[nodiscard]] static StorageRead found(std::string text) {
    return {Status::found, std::move(text), {}};
  }
  [[nodiscard]] static StorageRead missing() { return {}; }
  [[nodiscard]] static StorageRead unreadable(std::string error) {
    return {Status::unreadable, {}, std::move(error)};
  }
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The whole file; missing when there is no such file; unreadable, with the reason, when
  // something is there that cannot be read as a whole file.
  [[nodiscard]] virtual StorageRead read(std::string_view name) = 0;
  // Replaces the file durably and atomically: afterwards it holds the old text or the new one,
  // never a mix. False when it could not be stored.
  [[nodiscard]] virtual bool write(std::string_view name, std::string_view text) = 0;
};

}  // namespace zintra
