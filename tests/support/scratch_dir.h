// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zintra::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string path_of(std::string_view name) const;

  void put(std::string_view name, std::string_view text) const;
  [[nodiscard]] std::string get(std::string_view name) const;
  // Names of the entries directly inside, dot files included, sorted.
  [[nodiscard]] std::vector<std::string> names() const;

 private:
  std::string path_;
};

}  // namespace zintra::test
