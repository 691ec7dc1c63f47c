// What a platform with a board server asks of it. The browser's page does the talking; every
// call returns at once and nothing waits for the server.
#pragma once

#include <cstdint>
#include <string_view>

namespace zintra {

class BoardLink {
 public:
  virtual ~BoardLink() = default;

  // True once a sign-in has given the page a player; answers at once.
  [[nodiscard]] virtual bool signed_in() = 0;
  // Reuses the player the page keeps, or creates one.
  virtual void sign_in() = 0;
  // A run began: the server notes its start and issues its id.
  virtual void run_started() = 0;
  // The run is over with these points: its recording, as it stands after this frame, is kept
  // and its finish notice sent.
  virtual void run_finished(std::int64_t points) = 0;
  // The last finished run set a new best: its recording goes to the board.
  virtual void submit(std::int64_t best) = 0;
  virtual void show_board() = 0;
  virtual void event(std::string_view name) = 0;
};

}  // namespace zintra
