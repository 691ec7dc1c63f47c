// zintra-headless's script runner over whole games: each line runs or is refused with a short,
// printable message; every line it prints is JSON; and the same script on a second game with
// the same seed prints the same and is refused the same.
//
// Input: the script, one command a line. A line whose frame count would take the script past
// a few thousand frames is left out, so that one input stays quick.
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/property.h"
#include "tests/support/memory_storage.h"
#include "tools/headless/asset_folder.h"
#include "tools/headless/headless_session.h"
#include "tools/headless/script_runner.h"

namespace zintra::fuzz {
namespace {

constexpr long long frame_budget = 1000;
constexpr std::size_t longest_message = 300;

const GameFiles& game_files() {
  static const Result<GameFiles> files = load_asset_folder(source_asset_dir());
  require(files.ok(), "the game's files load");
  return *files;
}

std::vector<std::string_view> words_of(std::string_view line) {
  constexpr std::string_view spaces = " \t\n\v\f\r";
  std::vector<std::string_view> words;
  line = line.substr(0, line.find('#'));
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(spaces);
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(spaces), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// The frames a line asks for at most; 0 for a line that runs none or will be refused.
long long frames_asked(std::string_view line) {
  const std::vector<std::string_view> words = words_of(line);
  std::size_t at = 0;
  if (!words.empty() && words[0] == "frames") at = 1;
  if (!words.empty() && words[0] == "run_until") at = 2;
  if (at == 0 || words.size() <= at) return 0;
  long long count = 0;
  const auto [end, error] =
      std::from_chars(words[at].data(), words[at].data() + words[at].size(), count);
  return error == std::errc{} && count > 0 ? count : 0;
}

bool is_printable(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

struct Transcript {
  std::string printed;
  std::vector<std::string> refusals;
};

Transcript run_script(std::string_view script) {
  test::MemoryStorage storage;
  SessionOptions options;
  options.storage = &storage;
  HeadlessSession session(game_files(), options);
  std::ostringstream out;
  ScriptRunner runner(session, out);
  Transcript transcript;
  long long budget = frame_budget;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    const long long frames = frames_asked(line);
    if (frames > budget) continue;
    budget -= frames;
    const Result<void> ran = runner.run(line);
    if (ran) continue;
    require(!ran.error().empty(), "a refused line gets a message");
    require(ran.error().size() <= longest_message, "a refusal's message is short");
    require(is_printable(ran.error()), "a refusal's message holds no control bytes");
    transcript.refusals.push_back(ran.error());
  }
  transcript.printed = out.str();
  return transcript;
}

void check(std::string_view script) {
  const Transcript first = run_script(script);
  std::istringstream printed(first.printed);
  for (std::string line; std::getline(printed, line);)
    require(nlohmann::json::accept(line), "every printed line is JSON");
  const Transcript second = run_script(script);
  require(second.printed == first.printed && second.refusals == first.refusals,
          "the same script and seed give the same output");
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zintra::fuzz::check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
