/*
 * Reads an INI text into lines plus an index of sections and keys that points back at those lines
 * by number. parse splits the text and feeds each line to index_line; number answers from the
 * index alone, and text joins the lines again. set_number edits one value in place or inserts new
 * lines, and then the line numbers in the index must move with the lines, which insert_line sees
 * to. The helpers at the top decide which names can be written and turn numbers into text and
 * back.
 */
#include "services/ini_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <version>

namespace zintra {
namespace {

// The carriage return counts as a blank, so the one that ends a CRLF line stays out of names and
// values.
constexpr std::string_view blanks = " \t\r\f\v";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// Below this every whole double fits an int64, and integer to_chars exists on every toolchain.
constexpr double int64_bound = 9223372036854775808.0;

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Bytes outside A to Z pass through, so other letters in a UTF-8 key must match exactly, whatever
// the locale.
char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Length of the well-formed UTF-8 sequence at the start of rest, 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view rest) {
  // rest must not be empty; is_utf8_text calls this only while bytes remain.
  const auto lead = static_cast<unsigned char>(rest[0]);
  if (lead < 0x80) return lead == 0 ? 0 : 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F would
    // be a surrogate.
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
    // U+10FFFF.
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (rest.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(rest[i]);
    // Only the second byte has the narrowed range; later ones may be anything from 80 to BF.
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// A name we may write: one Python's configparser can still decode.
bool is_utf8_text(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = utf8_sequence_length(text.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool has_control_char(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool is_section_name(std::string_view name) {
  // Stricter than the parser: "[a]b]" is read as a section named "a]b", but set_number refuses
  // that name.
  return !name.empty() && is_utf8_text(name) && !has_control_char(name) &&
         name.find_first_of("[]") == std::string_view::npos;
}

bool is_key_name(std::string_view key) {
  // The key must read back as itself: "a:b" would come back as key "a", and a leading ';' or '#'
  // would turn the line into a comment. The empty check comes first because front() needs a
  // character.
  return !key.empty() && trim(key) == key && is_utf8_text(key) && !has_control_char(key) &&
         key.find_first_of("=:") == std::string_view::npos &&
         std::string_view(";#[").find(key.front()) == std::string_view::npos;
}

std::optional<std::string_view> section_name(std::string_view content) {
  // "[]" is too short to be a header, so index_line ignores it and the keys below still belong to
  // the section before.
  if (content.size() < 3 || content.front() != '[' || content.back() != ']') return std::nullopt;
  return content.substr(1, content.size() - 2);
}

std::optional<double> parse_number(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12 ; note" stops after 12 and so counts as no number.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
#else
  // The browser's library has no floating-point from_chars. Keep to the same syntax: no sign
  // other than '-', no hexadecimal, no inf or nan spellings.
  if (text.front() == '+' || text.find_first_of("xXiInN") != std::string_view::npos) {
    return std::nullopt;
  }
  // strtod needs a terminating NUL, which a view into a line does not have.
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
#endif
  // from_chars accepts "inf" and "nan", and strtod turns an overflow into infinity; both end here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole numbers as plain digits; others in the fewest digits that read back to the same double.
std::string format_number(double value) {
  char buffer[400];  // the longest whole double has 309 digits
  const bool whole = std::trunc(value) == value;
  // The cast is defined only below the bound. Negative zero also takes this path and comes out as
  // "0".
  if (whole && std::fabs(value) < int64_bound) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    return {buffer, result.ptr};
  }
#if defined(__cpp_lib_to_chars)
  // Without the fixed format a large whole number such as 1e20 could come out with an exponent
  // instead of plain digits.
  const auto result =
      whole ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
#else
  if (whole) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // 0.1 already reads back at 15 digits and is written "0.1"; 17 digits would give
  // 0.10000000000000001.
  for (int precision = 15; precision < 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
#endif
}

}  // namespace

bool IniDocument::KeyLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return ascii_lower(x) < ascii_lower(y);
  });
}

Result<IniDocument> IniDocument::parse(std::string_view text) {
  static_assert(max_text_size == std::size_t{256} * 1024, "the message names the limit");
  if (text.size() > max_text_size || text.find('\0') != std::string_view::npos) {
    return Error{"larger than 256 KiB or not text"};
  }
  IniDocument document;
  // Left in place, the mark would stick to the first line and hide a header there.
  if (text.starts_with(byte_order_mark)) {
    document.byte_order_mark_ = true;
    text.remove_prefix(byte_order_mark.size());
  }
  // Empty text counts as ending in a newline, so insert_line does not reach for the last line of
  // an empty list.
  document.ends_in_newline_ = text.empty() || text.back() == '\n';
  Section* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    document.lines_.emplace_back(text.substr(start, end - start));
    document.index_line(document.lines_.size() - 1, current);
    // For "a\n" start becomes 2, past the end, so no empty line is added after the final newline.
    start = end + 1;
  }
  // The first line alone decides which ending inserted lines get; existing lines keep their own.
  document.crlf_ = !document.lines_.empty() && document.lines_.front().ends_with('\r');
  return document;
}

// current carries the open section from one line to the next; it points into a map, whose nodes
// stay put as sections are added.
void IniDocument::index_line(std::size_t line, Section*& current) {
  const std::string_view content = trim(lines_[line]);
  if (content.empty() || content.front() == ';' || content.front() == '#') return;
  if (const auto name = section_name(content)) {
    // A repeated header continues the section it names.
    const auto [found, added] = sections_.try_emplace(std::string(*name));
    if (added) found->second.last_line = line;
    current = &found->second;
    return;
  }
  // Keys above the first header belong to no section and stay as plain text.
  if (current == nullptr) return;
  const std::size_t delimiter = content.find_first_of("=:");
  if (delimiter == std::string_view::npos) return;
  const std::string_view key = trim(content.substr(0, delimiter));
  if (key.empty()) return;
  // With "a = 1" and then "A = 2" the entry keeps line and value of the first, yet last_line below
  // still moves on to the second.
  current->entries.try_emplace(std::string(key),
                               Entry{line, parse_number(content.substr(delimiter + 1))});
  current->last_line = line;
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
  const auto found_section = sections_.find(section);
  if (found_section == sections_.end()) return std::nullopt;
  const auto found_entry = found_section->second.entries.find(key);
  if (found_entry == found_section->second.entries.end()) return std::nullopt;
  return found_entry->second.value;
}

bool IniDocument::set_number(std::string_view section, std::string_view key, double value) {
  if (!std::isfinite(value) || !is_section_name(section) || !is_key_name(key)) return false;
  const auto found_section = sections_.find(section);
  if (found_section == sections_.end()) {
    add_section(section, key, value);
    return true;
  }
  const auto found_entry = found_section->second.entries.find(key);
  if (found_entry == found_section->second.entries.end()) {
    add_entry(found_section->second, key, value);
    return true;
  }
  // Numbers are compared, not spellings: "1.0" stays as it is when 1 is set. An entry without a
  // number is unequal to any value and gets replaced.
  if (found_entry->second.value == value) return false;
  replace_value(found_entry->second, value);
  return true;
}

std::string IniDocument::text() const {
  std::size_t size = byte_order_mark_ ? byte_order_mark.size() : 0;
  for (const std::string& line : lines_)
    size += line.size() + 1;
  std::string out;
  out.reserve(size);
  if (byte_order_mark_) out += byte_order_mark;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || ends_in_newline_) out += '\n';
  }
  return out;
}

void IniDocument::replace_value(Entry& entry, double value) {
  // Keep the key's spelling, the spacing around the delimiter and the line ending.
  std::string& line = lines_[entry.line];
  // In "score = 10 \r" the value begins at 8 and ends at 10, so the blank and the carriage return
  // after it survive. With nothing after the delimiter the range is empty and the number is
  // inserted. Text after the number, such as a note, counts as part of the value and is replaced.
  const std::size_t delimiter = line.find_first_of("=:");
  const std::size_t value_begin =
      std::min(line.find_first_not_of(" \t", delimiter + 1), line.size());
  const std::size_t last = line.find_last_not_of(blanks);
  const std::size_t value_end =
      (last == std::string::npos || last < value_begin) ? value_begin : last + 1;
  line.replace(value_begin, value_end - value_begin, format_number(value));
  entry.value = value;
}

// The line goes in before the entry is recorded; otherwise insert_line would push the new entry's
// own number one too far.
void IniDocument::add_entry(Section& section, std::string_view key, double value) {
  const std::size_t at = section.last_line + 1;
  insert_line(at, std::string(key).append(" = ").append(format_number(value)));
  section.entries.try_emplace(std::string(key), Entry{at, value});
  section.last_line = at;
}

void IniDocument::add_section(std::string_view name, std::string_view key, double value) {
  // A blank line sets the new section apart unless the text is empty or already ends in one.
  if (!lines_.empty() && !trim(lines_.back()).empty()) insert_line(lines_.size(), "");
  std::string header(1, '[');
  header.append(name).push_back(']');
  insert_line(lines_.size(), std::move(header));
  const auto added = sections_.try_emplace(std::string(name)).first;
  added->second.last_line = lines_.size() - 1;
  add_entry(added->second, key, value);
}

void IniDocument::insert_line(std::size_t at, std::string line) {
  if (crlf_) line += '\r';
  if (at == lines_.size() && !ends_in_newline_) {
    // The old last line gets the newline it lacked; the new one ends as the game writes lines.
    if (crlf_ && !lines_.back().ends_with('\r')) lines_.back() += '\r';
    ends_in_newline_ = true;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  if (at + 1 == lines_.size()) return;
  // Only a new key inside the file moves later lines; that happens once per key per launch.
  for (auto& [name, section] : sections_) {
    // With a line inserted at 5, a header at 7 becomes 8 and a key at 4 stays. Missing one would
    // make a later replace_value edit the wrong line.
    if (section.last_line >= at) ++section.last_line;
    for (auto& [key, entry] : section.entries) {
      if (entry.line >= at) ++entry.line;
    }
  }
}

}  // namespace zintra
