/*
 * Runs the headless program on a script in a scratch folder and parses its output, one JSON value
 * per line; helpers load scenarios and count calls in a dump.
 */
#include "tests/support/headless_tool.h"

#include <fstream>
#include <sstream>

#include "tests/support/command_output.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {

ToolRun run_headless_tool(const std::string& script, const std::string& arguments) {
  ScratchDir dir;
  dir.put("script.txt", script);
  // The pipe carries only standard output, so errors go to a file, read back before the folder is
  // removed on return.
  const std::string command = std::string(ZINTRA_HEADLESS_TOOL) + " --script " +
                              dir.path_of("script.txt") + " " + arguments + " 2>" +
                              dir.path_of("errors.txt");
  ToolRun run;
  const CommandOutput out = command_output(command);
  run.exit_status = out.exit_status;
  std::istringstream lines(out.text);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON becomes a discarded value and keeps its place.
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
    // The empty check comes first, so a call without arguments is never indexed.
    found += c["call"] == call && (!first_arg || (!c["args"].empty() && c["args"][0] == first_arg));
  }
  return found;
}

}  // namespace zintra::test
