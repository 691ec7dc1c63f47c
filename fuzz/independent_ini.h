// An INI reading written apart from IniDocument, from the file's rules alone, for the fuzz
// targets to hold it against: "[name]" opens a section (a repeated one continues it), ';' and
// '#' start comment lines, "key = value" or "key: value" define a key, keys ignore ASCII case,
// the first definition counts, and a value counts only when it is, in full, a finite number.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/property.h"

namespace zintra::fuzz {

inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

inline std::string_view strip(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\f\v";
  while (!text.empty() && blanks.find(text.front()) != std::string_view::npos)
    text.remove_prefix(1);
  while (!text.empty() && blanks.find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  return text;
}

inline bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The lines after a leading byte-order mark, without their '\n'.
inline std::vector<std::string_view> lines_of(std::string_view text) {
  if (text.starts_with(utf8_byte_order_mark)) text.remove_prefix(utf8_byte_order_mark.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

// What a line is, once stripped.
struct LineMeaning {
  enum class Kind { other, header, key };
  Kind kind = Kind::other;
  std::string_view name;   // the section's, or the key's
  std::string_view value;  // the key's, unstripped
};

inline LineMeaning meaning_of(std::string_view line) {
  const std::string_view content = strip(line);
  if (content.empty() || content.front() == ';' || content.front() == '#') return {};
  if (content.size() >= 3 && content.front() == '[' && content.back() == ']') {
    return {LineMeaning::Kind::header, content.substr(1, content.size() - 2), {}};
  }
  const std::size_t delimiter = content.find_first_of("=:");
  if (delimiter == std::string_view::npos) return {};
  const std::string_view key = strip(content.substr(0, delimiter));
  if (key.empty()) return {};
  return {LineMeaning::Kind::key, key, content.substr(delimiter + 1)};
}

inline std::optional<double> full_number(std::string_view text) {
  text = strip(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

inline std::optional<double> independent_number(std::string_view text, std::string_view section,
                                                std::string_view key) {
  bool inside = false;
  for (const std::string_view line : lines_of(text)) {
    const LineMeaning meaning = meaning_of(line);
    if (meaning.kind == LineMeaning::Kind::header) inside = meaning.name == section;
    if (inside && meaning.kind == LineMeaning::Kind::key && same_key(meaning.name, key)) {
      return full_number(meaning.value);
    }
  }
  return std::nullopt;
}

// Holds when after is before with only the writer's changes: a byte-order mark kept, every line
// that defines none of the written keys kept in order, and every other line of after blank, a
// header of a written section or a definition of a written key.
inline void require_only_written_lines_changed(std::string_view before, std::string_view after,
                                               const std::set<std::string>& sections,
                                               const std::vector<std::string>& keys) {
  require(before.starts_with(utf8_byte_order_mark) == after.starts_with(utf8_byte_order_mark),
          "a byte-order mark is kept, and none is added");
  const auto written_key = [&](std::string_view name) {
    for (const std::string& key : keys) {
      if (same_key(name, key)) return true;
    }
    return false;
  };
  const auto is_written = [&](std::string_view line) {
    const LineMeaning meaning = meaning_of(line);
    return meaning.kind == LineMeaning::Kind::key && written_key(meaning.name);
  };
  const auto is_ours = [&](std::string_view line) {
    const LineMeaning meaning = meaning_of(line);
    if (strip(line).empty() || is_written(line)) return true;
    return meaning.kind == LineMeaning::Kind::header &&
           sections.count(std::string(meaning.name)) != 0;
  };
  std::vector<std::string_view> kept;
  for (const std::string_view line : lines_of(before)) {
    if (!is_written(line)) kept.push_back(line);
  }
  // A last line that lacked its newline may gain the '\r' of a CRLF file when lines follow it.
  const auto same_line = [](std::string_view now, std::string_view was) {
    return now == was ||
           (now.size() == was.size() + 1 && now.starts_with(was) && now.back() == '\r');
  };
  std::size_t next = 0;
  for (const std::string_view line : lines_of(after)) {
    if (next < kept.size() && same_line(line, kept[next])) {
      ++next;
    } else {
      require(is_ours(line), "every new line is a written section or key");
    }
  }
  require(next == kept.size(), "every line the writes do not own survives, in order");
}

}  // namespace zintra::fuzz
