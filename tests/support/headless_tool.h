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

}  // namespace zintra::test
