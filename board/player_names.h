// Display names made from two fixed word lists and a number ("Amber Otter 42"): a player never
// types one, so none needs moderating.
#pragma once

#include <string>

namespace zintra::board {

[[nodiscard]] std::string generated_name();

}  // namespace zintra::board
