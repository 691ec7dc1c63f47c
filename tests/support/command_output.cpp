/*
 * Collects a shell command's standard output through a pipe, reading to the end before it waits
 * for the exit status, so a full pipe cannot stall the command.
 */
#include "tests/support/command_output.h"

#include <sys/wait.h>

#include <cstdio>

namespace zintra::test {

CommandOutput command_output(const std::string& command) {
  CommandOutput out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.text.append(buffer, n);
  const int status = pclose(pipe);
  out.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace zintra::test
