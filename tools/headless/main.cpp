// zintra-headless: runs the whole game on the headless back end from a script, printing JSON.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "tools/headless/script_runner.h"

namespace {

using zintra::PlatformKind;
using zintra::SessionOptions;

constexpr const char* usage =
    "usage: zintra-headless [--script FILE] [--seed N] [--os desktop|android|ios] "
    "[--display WxH] [--save-dir DIR]\n";

int bad_usage(const std::string& message) {
  std::cerr << "zintra-headless: " << message << '\n' << usage;
  return 2;
}

bool parse_os(const std::string& text, PlatformKind& out) {
  if (text == "desktop")
    out = PlatformKind::desktop;
  else if (text == "android")
    out = PlatformKind::android;
  else if (text == "ios")
    out = PlatformKind::ios;
  else
    return false;
  return true;
}

struct Arguments {
  SessionOptions options;
  std::string script;
};

zintra::Result<Arguments> parse_arguments(int argc, char** argv) {
  Arguments out;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return zintra::Error{"missing value after " + flag};
    const std::string value = argv[++i];
    if (flag == "--script") {
      out.script = value;
    } else if (flag == "--seed") {
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), out.options.seed);
      if (error != std::errc{} || end != value.data() + value.size())
        return zintra::Error{"bad seed " + value};
    } else if (flag == "--os") {
      if (!parse_os(value, out.options.os)) return zintra::Error{"bad os " + value};
    } else if (flag == "--display") {
      if (!zintra::parse_size(value, out.options.display))
        return zintra::Error{"bad display " + value};
    } else if (flag == "--save-dir") {
      out.options.save_dir = value;
    } else {
      return zintra::Error{"unknown option " + flag};
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const zintra::Result<Arguments> parsed = parse_arguments(argc, argv);
  if (!parsed) return bad_usage(parsed.error());
  const Arguments& arguments = *parsed;
  const zintra::Result<zintra::GameFiles> files =
      zintra::load_asset_folder(zintra::source_asset_dir());
  if (!files) {
    std::cerr << "zintra-headless: " << files.error() << '\n';
    return 1;
  }
  std::ifstream script_file;
  if (!arguments.script.empty()) {
    // A folder opens like a file here and then reads as empty: a run that did nothing.
    std::error_code ignored;
    if (std::filesystem::is_directory(arguments.script, ignored)) {
      return bad_usage("script " + arguments.script + " is a folder, not a file");
    }
    script_file.open(arguments.script);
    if (!script_file) return bad_usage("cannot read script " + arguments.script);
  }
  std::istream& script = arguments.script.empty() ? std::cin : script_file;
  const std::string source = arguments.script.empty() ? "stdin" : arguments.script;

  zintra::HeadlessSession session(*files, arguments.options);
  zintra::ScriptRunner runner(session, std::cout);
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    ++number;
    if (const zintra::Result<void> ran = runner.run(line); !ran) {
      std::cerr << "zintra-headless: " << source << ":" << number << ": " << ran.error() << '\n';
      return 2;
    }
  }
  if (script.bad()) {
    std::cerr << "zintra-headless: cannot read script " << source << '\n';
    return 2;
  }
  return 0;
}
