// The board server as the page reaches it.
#pragma once

#include "backends/web/page_bridge.h"
#include "diagnostics/board_link.h"

namespace zintra {

// Forwards each call straight to its page_board function and keeps no state, so sign-in is asked
// of the page afresh every time.
class PageBoardLink final : public BoardLink {
 public:
  [[nodiscard]] bool signed_in() override { return page_board_signed_in() != 0; }
  void sign_in() override { page_board_sign_in(); }
  void run_started() override { page_board_run_start(); }
  void run_finished(std::int64_t points) override {
    // JavaScript numbers are doubles; whole numbers up to 2^53 cross exactly.
    page_board_run_finish(static_cast<double>(points));
  }
  void submit(std::int64_t best) override { page_board_submit(static_cast<double>(best)); }
  void show_board() override { page_board_show(); }
  void event(std::string_view name) override {
    page_board_event(name.data(), static_cast<int>(name.size()));
  }
};

}  // namespace zintra
