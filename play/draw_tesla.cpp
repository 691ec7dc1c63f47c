/*
 * Draws a bolt as several jagged polylines that share both end points. Each inner corner sits at
 * an even step along the straight line, shifted by fresh random offsets, so the strands spread
 * apart between the ends.
 */
#include "play/draw_tesla.h"

#include <numbers>
#include <vector>

#include "content/game_context.h"
#include "foundation/det_math.h"

namespace zintra {

void draw_tesla(GameContext& context, double x1, double y1, double x2, double y2,
                std::optional<double> amplitude_factor, std::optional<int> strands,
                std::optional<double> segments_factor) {
  // Leaving a factor out is not the same as passing 1: the defaults are 10 and 16, while a factor
  // of 1 gives 32.
  const double amplitude = amplitude_factor ? 32 * *amplitude_factor : 10;
  const int strand_count = strands.value_or(3);
  const int segments = segments_factor ? static_cast<int>(32 * *segments_factor) : 16;
  // A segments factor below 1/32 truncates to 0, and then nothing is drawn.
  if (segments < 1 || strand_count < 1) return;

  const double distance = det::hypot(x2 - x1, y2 - y1);
  // Counter-clockwise with y growing downward; two equal points give 0.
  const double theta = det::atan2(-(y2 - y1), x2 - x1);
  const double across = theta + std::numbers::pi / 2;
  const double cos_theta = det::cos(theta), sin_theta = det::sin(theta);
  const double cos_across = det::cos(across), sin_across = det::sin(across);

  std::vector<Point> strip(static_cast<std::size_t>(segments) + 1);
  for (int strand = 0; strand < strand_count; ++strand) {
    strip.front() = Point{x1, y1};
    for (int i = 1; i < segments; ++i) {
      const double along = distance * i / segments;
      const double r1 = context.random.real(-amplitude, amplitude);
      const double r2 = context.random.real(-amplitude, amplitude);
      // The sine terms are subtracted because the angles run counter-clockwise while y grows
      // downward.
      strip[static_cast<std::size_t>(i)] =
          Point{x1 + along * cos_theta + r1 * cos_across, y1 - along * sin_theta - r2 * sin_across};
    }
    strip.back() = Point{x2, y2};
    context.painter.lines(strip);
  }
}

}  // namespace zintra
