// The headless back end's record of every platform call, in order.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zintra {

class CallLog {
 public:
  // A script that runs millions of frames without a dump must not hold every call: past this
  // many, calls are only counted, and the next take reports how many were dropped.
  static constexpr std::size_t limit = 100'000;

  void add(std::string_view call, std::initializer_list<nlohmann::json> args = {}) {
    if (calls_.size() >= limit) {
      ++dropped_;
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const nlohmann::json& arg : args)
      list.push_back(arg);
    nlohmann::json entry = nlohmann::json::object();
    entry["call"] = call;
    entry["args"] = std::move(list);
    calls_.push_back(std::move(entry));
  }
  // The calls since the last take, oldest first.
  [[nodiscard]] std::vector<nlohmann::json> take() {
    if (dropped_ > 0) {
      calls_.push_back(nlohmann::json{{"call", "calls_dropped"}, {"args", {dropped_}}});
      dropped_ = 0;
    }
    return std::exchange(calls_, {});
  }
  [[nodiscard]] const std::vector<nlohmann::json>& pending() const { return calls_; }

 private:
  std::vector<nlohmann::json> calls_;
  std::size_t dropped_ = 0;
};

}  // namespace zintra
