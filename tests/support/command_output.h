// Runs a shell command and reads back what it printed.
#pragma once

#include <string>

namespace zintra::test {

struct CommandOutput {
  int exit_status = -1;  // -1 when it could not be run or did not exit
  std::string text;      // its standard output
};

[[nodiscard]] CommandOutput command_output(const std::string& command);

}  // namespace zintra::test
