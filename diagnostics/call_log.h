// The record of every platform call the game makes, in order, as the state dump prints it.
#pragma once

#include <cstddef>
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
  static constexpr std::size_t page_limit = 4096;

  // The headless tool's log: records from the start.
  CallLog() = default;
  // The page's log: records nothing until someone first asks for the state, so plain play pays
  // nothing, and holds at most page_limit calls between two asks, dropping the rest unseen.
  [[nodiscard]] static CallLog for_page() { return CallLog(false, page_limit, false); }

  void add(std::string_view call, std::initializer_list<nlohmann::json> args = {}) {
    if (!on_) return;
    if (calls_.size() >= held_) {
      if (count_dropped_) ++dropped_;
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
  // False while nothing would be recorded, so a caller can skip building arguments.
  [[nodiscard]] bool on() const { return on_; }
  // The calls since the last take, oldest first; a page's log records from here on.
  [[nodiscard]] std::vector<nlohmann::json> take() {
    on_ = true;
    if (dropped_ > 0) {
      calls_.push_back(nlohmann::json{{"call", "calls_dropped"}, {"args", {dropped_}}});
      dropped_ = 0;
    }
    return std::exchange(calls_, {});
  }
  [[nodiscard]] const std::vector<nlohmann::json>& pending() const { return calls_; }

 private:
  CallLog(bool on, std::size_t held, bool count_dropped)
      : on_(on), held_(held), count_dropped_(count_dropped) {}

  std::vector<nlohmann::json> calls_;
  std::size_t dropped_ = 0;
  bool on_ = true;
  std::size_t held_ = limit;
  bool count_dropped_ = true;
};

}  // namespace zintra
