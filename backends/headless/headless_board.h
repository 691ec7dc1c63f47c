// A board server as the headless back end has it: a sign-in always succeeds, from the next
// status on, and every request the page would send is logged instead.
#pragma once

#include "diagnostics/board_link.h"
#include "diagnostics/call_log.h"

namespace zintra {

class HeadlessBoard final : public BoardLink {
 public:
  explicit HeadlessBoard(CallLog& log) : log_(log) {}

  [[nodiscard]] bool signed_in() override { return signed_in_; }
  void sign_in() override {
    log_.add("board_sign_in");
    signed_in_ = true;
  }
  void run_started() override { log_.add("board_run_start"); }
  void run_finished(std::int64_t points) override { log_.add("board_run_finish", {points}); }
  void submit(std::int64_t best) override { log_.add("board_submit", {best}); }
  void show_board() override { log_.add("board_show"); }
  void event(std::string_view name) override { log_.add("board_event", {name}); }

 private:
  CallLog& log_;
  bool signed_in_ = false;
};

}  // namespace zintra
