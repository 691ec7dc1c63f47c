/*
 * Compares each frame's counts, screen and density with those kept from the frame before, and
 * writes a line for what differs. An empty path or a failed open leaves file_ null, and then
 * nothing is written. The text goes through line(), which does not test the file itself, so its
 * callers must.
 */
#include "backends/sdl/frame_log.h"

namespace zintra {

FrameLog::FrameLog(const std::string& path) {
  if (!path.empty()) file_.reset(std::fopen(path.c_str(), "w"));
}

namespace {

constexpr std::uint64_t frames_a_second = 60;

}  // namespace

void FrameLog::frame(std::string_view screen, const PresentCount& presents, double density,
                     bool input) {
  if (!file_) return;
  // The counts already include this frame, so 45 painted and 15 skipped make it frame 60, which
  // also gets a second line.
  const bool painted = presents.painted != last_.painted;
  last_ = presents;
  const std::string at = " frame " + std::to_string(presents.painted + presents.skipped);
  if (screen != screen_) {
    screen_.assign(screen);
    line("screen " + screen_ + at);
  }
  if (density != density_) {
    density_ = density;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.4g", density);
    line("art " + std::string(figure) + at);
  }
  if (input) line("input " + screen_ + at);
  // painted_ starts true, so a first frame that paints writes no paint line.
  if (painted != painted_) line((painted ? "paint " : "rest ") + screen_ + at);
  painted_ = painted;
  if ((presents.painted + presents.skipped) % frames_a_second == 0) {
    line("second " + screen_ + at + " painted " + std::to_string(presents.painted) + " skipped " +
         std::to_string(presents.skipped));
  }
}

void FrameLog::repaint() {
  if (file_) line("repaint " + screen_);
}

void FrameLog::close(const PresentCount& presents) {
  if (!file_) return;
  line("presents painted " + std::to_string(presents.painted) + " skipped " +
       std::to_string(presents.skipped));
  file_.reset();
}

void FrameLog::line(const std::string& text) {
  std::fputs((text + "\n").c_str(), file_.get());
  std::fflush(file_.get());
}

}  // namespace zintra
