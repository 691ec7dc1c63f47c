// Small named text files in the application's private writable storage.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zintra {

class Storage {
 public:
  virtual ~Storage() = default;

  // The whole file, or nothing when it does not exist or cannot be read.
  [[nodiscard]] virtual std::optional<std::string> read(std::string_view name) = 0;
  // Replaces the file durably and atomically: afterwards it holds the old text or the new one,
  // never a mix. False when it could not be stored.
  [[nodiscard]] virtual bool write(std::string_view name, std::string_view text) = 0;
};

}  // namespace zintra
