// A new, empty folder of our own under the user's temporary folder.
#pragma once

#include <string>

namespace zintra {

// The folder's UTF-8 path; empty when none could be made.
[[nodiscard]] std::string make_temporary_folder();

}  // namespace zintra
