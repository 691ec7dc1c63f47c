// The game's problems on standard error: the desktop's terminal, zintra-headless's caller and,
// in the browser, the page's console.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/problem_log.h"

namespace zintra {

class StandardErrorLog final : public ProblemLog {
 public:
  void report(std::string_view message) override {
    std::fwrite(message.data(), 1, message.size(), stderr);
  }
};

}  // namespace zintra
