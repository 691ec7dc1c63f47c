// Where the game says what went wrong while it plays on (a saves file it could not read or
// store): the back end puts it where its player or developer looks.
#pragma once

#include <string_view>

namespace zintra {

class ProblemLog {
 public:
  virtual ~ProblemLog() = default;

  // One whole message, its line end included; called rarely, never every frame.
  virtual void report(std::string_view message) = 0;
};

}  // namespace zintra
