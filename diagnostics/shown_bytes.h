// Bytes that came from outside (a recording's file names, say) as a message may show them: plain
// ASCII as it is, every other byte as \xNN, a long run cut. The result is always ASCII, so it
// goes into JSON and onto a terminal safely.
#pragma once

#include <string>
#include <string_view>

namespace zintra {

[[nodiscard]] std::string shown_bytes(std::string_view bytes);

}  // namespace zintra
