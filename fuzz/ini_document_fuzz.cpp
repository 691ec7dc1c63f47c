// The INI document as a round trip: a text that parses comes back byte for byte, reads agree
// with an independent reading, numbers set read back identically after a reparse, and every
// line the sets do not own survives.
//
// Input: the text (FuzzedDataProvider's random-length string: up to a '\' and another byte),
// then the sets, drawn from the rest.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/independent_ini.h"
#include "fuzz/property.h"
#include "services/ini_document.h"

namespace zintra::fuzz {
namespace {

constexpr const char* sections[] = {"saves", "Saves", "other", "a b", "caf\xC3\xA9"};
constexpr const char* keys[] = {"best_score", "BEST_SCORE", "sound", "points", "x y", "k\xC3\xA9"};

std::string lower(std::string_view key) {
  std::string out(key);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Mostly names the game could write; now and then any bytes.
template <std::size_t count>
std::string name(FuzzedDataProvider& input, const char* const (&names)[count]) {
  if (input.ConsumeIntegralInRange(0, 7) == 0) return input.ConsumeRandomLengthString(12);
  return input.PickValueInArray(names);
}

double value(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return static_cast<double>(input.ConsumeIntegral<std::int64_t>());
    case 1:
      return input.ConsumeFloatingPoint<double>();
    case 2:
      return input.ConsumeProbability<double>();
    default:
      return input.ConsumeIntegralInRange(0, 100);
  }
}

void check(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string text = input.ConsumeRandomLengthString();
  Result<IniDocument> document = IniDocument::parse(text);
  const bool keepable = text.size() <= IniDocument::max_text_size && text.find('\0') == text.npos;
  require(document.ok() == keepable, "parse refuses exactly binary or oversized text");
  if (!document) return;
  require(document->text() == text, "a parsed text comes back byte for byte");

  std::set<std::string> tried_sections;
  std::vector<std::string> tried_keys;
  std::map<std::pair<std::string, std::string>, double> written;  // by section and lower key
  for (int set = 0; set < 12 && input.remaining_bytes() > 0; ++set) {
    const std::string section = name(input, sections);
    const std::string key = name(input, keys);
    const double number = value(input);
    require(document->number(section, key) == independent_number(document->text(), section, key),
            "a read agrees with the independent reading");
    const bool changed = document->set_number(section, key, number);
    tried_sections.insert(section);
    tried_keys.push_back(key);
    if (changed) require(document->number(section, key) == number, "a set number reads back");
    if (std::isfinite(number) && document->number(section, key) == number) {
      written[{section, lower(key)}] = number;
    } else {
      require(!changed, "a set that reports a change holds its number");
      written.erase({section, lower(key)});
    }
  }

  const std::string after = document->text();
  if (after.size() > IniDocument::max_text_size) return;
  const Result<IniDocument> reparsed = IniDocument::parse(after);
  require(reparsed.ok(), "what a document writes parses");
  require(reparsed->text() == after, "what a document writes comes back byte for byte");
  for (const auto& [where, number] : written) {
    require(reparsed->number(where.first, where.second) == number,
            "a written number reads back identically after a reparse");
    require(independent_number(after, where.first, where.second) == number,
            "a written number reads back in the independent reading");
  }
  require_only_written_lines_changed(text, after, tried_sections, tried_keys);
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zintra::fuzz::check(data, size);
  return 0;
}
