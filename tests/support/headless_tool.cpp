/*
 * Runs the headless program through the shell, with the script and the error output held in a
 * scratch directory that lasts for one run. Standard output comes back through a pipe and is
 * parsed as one JSON value per line.
 */
#include "tests/support/headless_tool.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace zintra::test {

ToolRun run_headless_tool(const std::string& script, const std::string& arguments) {
  ScratchDir dir;
  dir.put("script.txt", script);
  const std::string command = std::string(ZINTRA_HEADLESS_TOOL) + " --script " +
                              dir.path_of("script.txt") + " " + arguments + " 2>" +
                              dir.path_of("errors.txt");
  ToolRun run;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return run;
  std::string text;
  char buffer[65536];
  // Read to the end before pclose, which waits for the child: a child blocked on a full pipe would
  // never exit.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
    text.append(buffer, n);
  const int status = pclose(out);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON becomes a discarded value and keeps its place
    // in the list.
    run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  run.errors = dir.get("errors.txt");
  return run;
}

std::string read_scenario(const std::string& name) {
  std::ifstream in(std::string(ZINTRA_SOURCE_DIR) + "/tests/scenarios/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int count_calls(const nlohmann::json& dump, const char* call, const char* first_arg) {
  int found = 0;
  for (const auto& c : dump["calls"]) {
    // Each match adds 1. With first_arg "a", args ["a", "b"] count, while empty args add 0 without
    // args[0] being read.
    found += c["call"] == call && (!first_arg || (!c["args"].empty() && c["args"][0] == first_arg));
  }
  return found;
}

}  // namespace zintra::test
