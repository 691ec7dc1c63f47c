// Where the game's files are: the installed copy beside the executable
// (<prefix>/bin/zintra reads <prefix>/share/zintra), else the source tree's assets, which is
// what a build that has not been installed runs from.
#pragma once

#include <string>

namespace zintra {

[[nodiscard]] std::string find_asset_directory();

}  // namespace zintra
