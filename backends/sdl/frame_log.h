// What the desktop's frames did, a line at each turn, for tests and figures that wait on the
// game rather than on a clock. The file is named by ZINTRA_FRAME_LOG; without it nothing is
// written. Each line is flushed as it is written:
//   screen NAME frame N             the first frame of a screen
//   input NAME frame N              the player pressed, clicked or touched before the frame
//   rest NAME frame N               the frame left the screen as it was, after one that painted
//   second NAME frame N painted P skipped S
//                                   every 60th frame: a screen whose P stays the same from one
//                                   to the next stood still for that second
//   repaint NAME                    the paused game painted its last frame again
//   paint NAME frame N              the frame painted, after one that did not
//   art DENSITY frame N             every sprite now holds DENSITY image pixels per world pixel
//   presents painted P skipped S    when the window closes
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zintra {

struct PresentCount {
  std::uint64_t painted = 0;
  std::uint64_t skipped = 0;
};

class FrameLog {
 public:
  // Empty: writes nothing.
  explicit FrameLog(const std::string& path);

  // After each frame of the game: its screen, the presents so far (this frame's among them),
  // the art's density.
  void frame(std::string_view screen, const PresentCount& presents, double density, bool input);
  void repaint();
  // When the window closes.
  void close(const PresentCount& presents);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void line(const std::string& text);

  std::unique_ptr<std::FILE, Closer> file_;
  PresentCount last_;
  std::string screen_;
  bool painted_ = true;
  double density_ = 0;
};

}  // namespace zintra
