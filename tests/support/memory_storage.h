// Storage in memory that counts every call, so a test can show that a use touched no file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage.h"

namespace zintra::test {

class MemoryStorage : public Storage {
 public:
  StorageRead read(std::string_view name) override {
    ++reads;
    if (const auto refused = unreadable.find(name); refused != unreadable.end()) {
      return StorageRead::unreadable(refused->second);
    }
    const auto found = files.find(name);
    if (found == files.end()) return StorageRead::missing();
    return StorageRead::found(found->second);
  }

  bool write(std::string_view name, std::string_view text) override {
    ++writes;
    if (fail_writes) return false;
    files.insert_or_assign(std::string(name), std::string(text));
    return true;
  }

  [[nodiscard]] int calls() const { return reads + writes; }

  std::map<std::string, std::string, std::less<>> files;
  // Names that read as there but unreadable, with the reason given.
  std::map<std::string, std::string, std::less<>> unreadable;
  int reads = 0;
  int writes = 0;
  bool fail_writes = false;
};

}  // namespace zintra::test
