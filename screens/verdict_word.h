// The word the game-over screen shows for a run that did not beat the best score.
#pragma once

#include <string_view>

namespace zintra {

[[nodiscard]] std::string_view verdict_word(double points);

}  // namespace zintra
