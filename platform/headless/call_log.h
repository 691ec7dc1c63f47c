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
  void add(std::string_view call, std::initializer_list<nlohmann::json> args = {}) {
    nlohmann::json list = nlohmann::json::array();
    for (const nlohmann::json& arg : args)
      list.push_back(arg);
    nlohmann::json entry = nlohmann::json::object();
    entry["call"] = call;
    entry["args"] = std::move(list);
    calls_.push_back(std::move(entry));
  }
  // The calls since the last take, oldest first.
  [[nodiscard]] std::vector<nlohmann::json> take() { return std::exchange(calls_, {}); }
  [[nodiscard]] const std::vector<nlohmann::json>& pending() const { return calls_; }

 private:
  std::vector<nlohmann::json> calls_;
};

}  // namespace zintra
