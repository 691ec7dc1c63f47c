// What the page mirrors of the game for screen readers and touch exploration, as JSON: the
// shown screen in words, the points, and the buttons a press would reach now, each with its
// name, its state and its box in display pixels, in the order of the focus ring. While a run
// plays the field is one button, whose press is a press anywhere.
#pragma once

#include <nlohmann/json.hpp>

namespace zintra {

class ZintraGame;

[[nodiscard]] nlohmann::json page_mirror(ZintraGame& game);

}  // namespace zintra
