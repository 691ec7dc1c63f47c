// Breaks text into lines no wider than a limit, at spaces, keeping the breaks it already has.
// A paragraph takes as few lines as the limit allows, and those lines are made as even as they
// can be, so no word is left alone on a last line when a more even break exists. A single word
// wider than the limit stays whole on its own line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zintra {

[[nodiscard]] std::string wrap_words(std::string_view text, int max_width,
                                     const std::function<int(std::string_view)>& width_of);

}  // namespace zintra
