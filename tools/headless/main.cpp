// zintra-headless: runs the whole game on the headless back end from a script, printing JSON.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/program_version.h"
#include "services/deployment_forms.h"
#include "tools/headless/file_source.h"
#include "tools/headless/launch_files.h"
#include "tools/headless/replay_storage.h"
#include "tools/headless/script_runner.h"

namespace {

using zintra::PlatformKind;
using zintra::SessionOptions;

constexpr const char* usage =
    "usage: zintra-headless [--script FILE] [--seed N] [--os desktop|android|ios|web] "
    "[--store android|ios] [--display WxH] [--save-dir DIR] [--board ADDRESS]\n"
    "       zintra-headless --record FILE [options as above]\n"
    "       zintra-headless --replay FILE [--until FRAME] [--script FILE] [--save-dir DIR]\n"
    "       zintra-headless --help | --version\n"
    "Runs the game without a window from a script (standard input without --script) and prints\n"
    "JSON; --record writes the launch's recording, --replay plays one back and checks it.\n";

// Returns the status for the caller to pass on as the exit code. A script that stops at a bad line
// ends with the same 2.
int bad_usage(const std::string& message) {
  std::cerr << "zintra-headless: " << message << '\n' << usage;
  return 2;
}

// An empty result means only that the text names no phone: parse_os goes on to try "desktop" and
// "web", while parse_store refuses it.
std::optional<PlatformKind> phone_kind(const std::string& text) {
  if (text == "android") return PlatformKind::android;
  if (text == "ios") return PlatformKind::ios;
  return std::nullopt;
}

// "web" is the browser build: a desktop as far as services go, sharing through web pages.
bool parse_os(const std::string& text, SessionOptions& out) {
  // Assigned on each call, so a later --os undoes an earlier one: "--os web --os ios" ends with
  // this false and the kind ios.
  out.shares_on_web = text == "web";
  const std::optional<PlatformKind> phone = phone_kind(text);
  if (!phone && text != "desktop" && text != "web") return false;
  out.os = phone.value_or(PlatformKind::desktop);
  return true;
}

// The store of a device whose own differs from its kind's: "android" is the browser on an
// Android phone.
bool parse_store(const std::string& text, SessionOptions& out) {
  out.store = phone_kind(text);
  return out.store.has_value();
}

// An empty string means the option was not given, and main tests for just that, so an option given
// an empty value counts as absent.
struct Arguments {
  SessionOptions options;
  std::string script;
  std::string record;
  std::string replay;
  std::string board;
  // Optional because 0 is a frame number that --until accepts, so it cannot also mean "not given".
  std::optional<std::uint64_t> until;
};

// Reads the command line as pairs of a flag and its value. A repeated option keeps its last value,
// and rules about options that exclude or need each other wait until after the loop, so their
// order does not matter.
zintra::Result<Arguments> parse_arguments(int argc, char** argv) {
  Arguments out;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Checked before the flag is looked up, so an unknown word in last place is also reported as
    // missing its value.
    if (i + 1 >= argc) return zintra::Error{"missing value after " + flag};
    // Takes the next word whatever it looks like: "--script --seed" asks for a script named
    // "--seed".
    const std::string value = argv[++i];
    if (flag == "--script") {
      out.script = value;
    } else if (flag == "--seed") {
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), out.options.seed);
      // from_chars stops without an error at the first character that is not part of the number,
      // so "12x" reads as 12 with end at the "x". Comparing end with the end of the text refuses
      // it; empty text and numbers out of range set the error.
      if (error != std::errc{} || end != value.data() + value.size())
        return zintra::Error{"bad seed " + value};
    } else if (flag == "--os") {
      if (!parse_os(value, out.options)) return zintra::Error{"bad os " + value};
    } else if (flag == "--store") {
      if (!parse_store(value, out.options)) return zintra::Error{"bad store " + value};
    } else if (flag == "--display") {
      if (!zintra::parse_size(value, out.options.display))
        return zintra::Error{"bad display " + value};
    } else if (flag == "--save-dir") {
      out.options.save_dir = value;
    } else if (flag == "--board") {
      if (const std::string_view problem = zintra::board_address_problem(value); !problem.empty())
        return zintra::Error{"bad board " + value + ": " + std::string(problem)};
      out.board = value;
    } else if (flag == "--record") {
      out.record = value;
    } else if (flag == "--replay") {
      out.replay = value;
    } else if (flag == "--until") {
      std::uint64_t frame = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frame);
      // The same whole-text check as for the seed. The type is unsigned, so "-1" is refused too.
      if (error != std::errc{} || end != value.data() + value.size())
        return zintra::Error{"bad frame " + value};
      out.until = frame;
    } else {
      return zintra::Error{"unknown option " + flag};
    }
  }
  // Both would need the session's single tap: in main the recorder's would replace the replay's.
  if (!out.record.empty() && !out.replay.empty())
    return zintra::Error{"--record and --replay do not go together"};
  if (out.until && out.replay.empty()) return zintra::Error{"--until needs --replay"};
  if (!out.board.empty() && !out.replay.empty())
    return zintra::Error{"--board and --replay do not go together: the recording says"};
  return out;
}

}  // namespace

// Settles every option before building the session, then plays the recording if there is one, runs
// the script, and saves what was recorded.
int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes on every system: no carriage return before each line's end.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // Has to come before parse_arguments, which would take a lone --help for an option missing its
  // value.
  if (const auto answered = zintra::answer_help_or_version(argc, argv, "zintra-headless", usage)) {
    return *answered;
  }
  const zintra::Result<Arguments> parsed = parse_arguments(argc, argv);
  if (!parsed) return bad_usage(parsed.error());
  Arguments arguments = *parsed;
  zintra::Result<zintra::GameFiles> files =
      zintra::load_asset_folder(zintra::game_asset_dir(ZINTRA_INSTALLED_ASSET_DIR));
  if (!files) {
    std::cerr << "zintra-headless: " << files.error() << '\n';
    return 1;
  }
  // Must precede the hash below, which covers the deployment, and the session, which is built from
  // these files.
  if (!arguments.board.empty()) files->deployment.leaderboard_server = arguments.board;
  const std::uint64_t content_hash = zintra::game_content_hash(files->manifest, files->deployment);
  // A replay reads its recording as it plays; the header first, so that a recording of another
  // version says so before anything else.
  std::optional<zintra::FileSource> recording_file;
  std::optional<zintra::RecordingReader> reader;
  // The options hold plain pointers into the replay, its storage and the recorder. All are
  // declared before the session, so they are destroyed after it.
  std::optional<zintra::LaunchReplay> replay;
  std::optional<zintra::ReplayStorage> replay_storage;
  if (!arguments.replay.empty()) {
    zintra::Result<zintra::FileSource> opened =
        zintra::FileSource::open(arguments.replay, zintra::most_recording_bytes);
    if (!opened) {
      std::cerr << "zintra-headless: " << opened.error() << '\n';
      return zintra::replay_unreadable;
    }
    recording_file.emplace(std::move(opened).value());
    reader.emplace(*recording_file, content_hash);
    // The header is read here, before its fields are used below.
    if (!reader->read_header()) {
      std::cerr << "zintra-headless: " << arguments.replay << ": " << reader->error() << '\n';
      return zintra::replay_status(reader->problem());
    }
    const zintra::RecordingHeader& header = reader->header();
    // The recording's values replace whatever --os and --store said.
    arguments.options.os = header.kind;
    arguments.options.shares_on_web = header.shares_on_web;
    arguments.options.store = header.store;
    arguments.options.board_services = header.board_services;
    arguments.options.first = header.first;
    // Nothing reaches disk unless a folder is named for it.
    replay_storage.emplace(arguments.options.save_dir.empty()
                               ? nullptr
                               : zintra::save_folder_storage(arguments.options.save_dir),
                           std::cerr);
    arguments.options.storage = &*replay_storage;
    // Without --until the limit is the largest 64-bit number, so in practice the replay runs until
    // the recording ends or differs.
    replay.emplace(*reader, arguments.until.value_or(std::numeric_limits<std::uint64_t>::max()));
    arguments.options.tap = &*replay;
  }
  // As in the browser build: the board's services come with a deployment that names one.
  if (!replay) {
    // All three must hold. "--os web" with a board gives true, since parse_os makes web a desktop
    // that shares on the web; "--os android" with the same board gives false.
    arguments.options.board_services = arguments.options.shares_on_web &&
                                       arguments.options.os == PlatformKind::desktop &&
                                       !files->deployment.leaderboard_server.empty();
  }
  std::optional<zintra::LaunchRecorder> recorder;
  if (!arguments.record.empty()) {
    recorder.emplace(arguments.options.first, content_hash);
    arguments.options.tap = &*recorder;
  }
  std::ifstream script_file;
  std::istringstream no_script;
  if (!arguments.script.empty()) {
    // A folder opens like a file here and then reads as empty: a run that did nothing.
    std::error_code ignored;
    // With an error code this overload does not throw. A path that does not exist gives false and
    // is reported when opening it fails.
    if (std::filesystem::is_directory(arguments.script, ignored)) {
      return bad_usage("script " + arguments.script + " is a folder, not a file");
    }
    script_file.open(arguments.script);
    if (!script_file) return bad_usage("cannot read script " + arguments.script);
  }
  // A replay without a script only replays.
  std::istream& script = !arguments.script.empty() ? script_file : replay ? no_script : std::cin;
  const std::string source = arguments.script.empty() ? "stdin" : arguments.script;

  zintra::HeadlessSession session(*files, arguments.options);
  // False means the recording stopped too early, and the script is not run. A replay that differs
  // returns true and goes on to the script.
  if (replay && !zintra::run_replay(session, *replay, *reader, std::cout, std::cerr)) {
    return zintra::replay_status(reader->problem());
  }
  zintra::ScriptRunner runner(session, std::cout);
  // A recording holds only what a player can do: a jump to a screen is none of it.
  if (recorder) runner.refuse_goto("goto cannot be recorded");
  // Without a recorder this passes null, and the mark commands fail.
  runner.record_marks_into(recorder ? &*recorder : nullptr);
  // A difference sets 1 but does not stop the script; a bad line or a read error later raises it
  // to 2.
  int status = replay && replay->mismatch() ? zintra::replay_differs : 0;
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    // Counts from 1 and includes blank lines, so the number in an error matches the one an editor
    // shows.
    ++number;
    if (const zintra::Result<void> ran = runner.run(line); !ran) {
      std::cerr << "zintra-headless: " << source << ":" << number << ": " << ran.error() << '\n';
      status = 2;
      break;
    }
  }
  // Reaching the end of the input also ends the loop but does not set bad(), which tells a failed
  // read from a script that is simply finished.
  if (status != 2 && script.bad()) {
    std::cerr << "zintra-headless: cannot read script " << source << '\n';
    status = 2;
  }
  // What was played is kept even when the script stopped at a bad line.
  if (recorder) {
    // A recording that cannot be saved makes the exit status 1, even where the script had already
    // set 2.
    if (const auto saved = zintra::save_recording(arguments.record, recorder->recording());
        !saved) {
      std::cerr << "zintra-headless: " << saved.error() << '\n';
      return 1;
    }
  }
  return status;
}
