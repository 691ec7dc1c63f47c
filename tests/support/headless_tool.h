// Runs the zintra-headless program on a script and reads back what it printed.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zintra::test {

struct ToolRun {
  int exit_status = -1;
  std::vector<nlohmann::json> lines;  // every line of standard output, parsed
  std::string errors;                 // standard error
};

// `arguments` are passed as they stand after the program's name (e.g. "--seed 7 --os ios").
[[nodiscard]] ToolRun run_headless_tool(const std::string& script,
                                        const std::string& arguments = "");

// A script from tests/scenarios/.
[[nodiscard]] std::string read_scenario(const std::string& name);

// The calls named `call` in a dump, with `first_arg` as their first argument unless it is null.
[[nodiscard]] int count_calls(const nlohmann::json& dump, const char* call,
                              const char* first_arg = nullptr);

}  // namespace zintra::test
