// Where the game's files are: the installed copy, found relative to the executable as the build
// placed it (<bin>/../share/zintra, or whatever data folder the install was given), so an
// install can move. A development build that has not been installed reads the source tree's.
#pragma once

#include <string>

namespace zintra {

// The folder the game reads; its manifest may be missing, which the loader then reports.
[[nodiscard]] std::string find_asset_directory();

}  // namespace zintra
