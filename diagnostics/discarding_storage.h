// Storage for a game that must leave no file behind: a watched run's saves come from its
// recording, and what it writes goes nowhere.
#pragma once

#include "platform/storage.h"

namespace zintra {

class DiscardingStorage final : public Storage {
 public:
  [[nodiscard]] StorageRead read(std::string_view) override { return StorageRead::missing(); }
  [[nodiscard]] bool write(std::string_view, std::string_view) override { return true; }
};

}  // namespace zintra
