// The game's files as text in the browser's localStorage, one key per file under a prefix.
#pragma once

#include <string>
#include <utility>

#include "platform/storage.h"

namespace zintra {

class LocalStorage final : public Storage {
 public:
  explicit LocalStorage(std::string prefix) : prefix_(std::move(prefix)) {}

  // Unreadable when the browser refuses (storage off): then the game must not store over it.
  [[nodiscard]] StorageRead read(std::string_view name) override;
  // False when the browser refuses (storage off, private browsing, quota full); setItem is
  // all or nothing, so the old text stays.
  [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

 private:
  [[nodiscard]] std::string key(std::string_view name) const;

  std::string prefix_;
};

}  // namespace zintra
