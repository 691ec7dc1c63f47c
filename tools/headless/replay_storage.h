// The storage a replay's game writes to. The replay answers the game's reads from the
// recording, so its writes land in memory; only with a folder to write to (--save-dir) do they
// reach disk, and then as the game's own would: a file there that cannot be read, or does not
// parse as the game's INI, is never replaced, and why is said once.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage.h"

namespace zintra {

class ReplayStorage final : public Storage {
 public:
  // folder may be null: nothing reaches disk.
  ReplayStorage(std::unique_ptr<Storage> folder, std::ostream& errors)
      : folder_(std::move(folder)), errors_(errors) {}

  [[nodiscard]] StorageRead read(std::string_view name) override;
  [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

 private:
  [[nodiscard]] bool may_replace(std::string_view name);

  std::unique_ptr<Storage> folder_;
  std::ostream& errors_;
  std::map<std::string, std::string, std::less<>> written_;
  std::set<std::string, std::less<>> checked_;  // names whose file may be replaced
  std::set<std::string, std::less<>> kept_;     // names whose file could not be read
};

}  // namespace zintra
