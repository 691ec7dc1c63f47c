// `draw_tesla`: one frame of a flickering lightning bolt between two points, in the current
// drawing colour. Every inner corner is pushed aside at random, anew in every call.
#pragma once

#include <optional>

namespace zintra {

struct GameContext;

void draw_tesla(GameContext& context, double x1, double y1, double x2, double y2,
                std::optional<double> amplitude_factor = std::nullopt,
                std::optional<int> strands = std::nullopt,
                std::optional<double> segments_factor = std::nullopt);

}  // namespace zintra
