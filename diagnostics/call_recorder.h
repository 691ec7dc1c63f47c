// The browser back end's record of platform calls, in the headless back end's names and form.
// It records nothing until someone first asks for the state, so plain play pays nothing, and it
// holds a bounded number of calls between two reads.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "diagnostics/call_log.h"

namespace zintra {

class CallRecorder {
 public:
  static constexpr std::size_t max_pending = 4096;

  void add(std::string_view call, std::initializer_list<nlohmann::json> args = {}) {
    if (on_ && log_.pending().size() < max_pending) log_.add(call, args);
  }
  [[nodiscard]] bool on() const { return on_; }
  // Starts recording, and takes the calls since the last take.
  [[nodiscard]] std::vector<nlohmann::json> take() {
    on_ = true;
    return log_.take();
  }

 private:
  CallLog log_;
  bool on_ = false;
};

}  // namespace zintra
