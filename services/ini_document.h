// An INI text held line by line, so that a rewrite changes only the values set through it and
// keeps every other byte (comments, unknown sections and keys, lines it cannot make sense of or
// decode, a byte-order mark, a missing last newline) exactly as it was.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zintra {

class IniDocument {
 public:
  // Our file is a few dozen bytes; anything far larger is not ours and is not worth the memory.
  static constexpr std::size_t max_text_size = std::size_t{256} * 1024;

  IniDocument() = default;

  // Nothing when the text is not one to keep as an INI file: larger than max_text_size, or
  // binary (a NUL byte). Every other text parses and text() gives it back byte for byte.
  // Names are matched as bytes, so text that is not UTF-8 is carried along undecoded; a
  // leading UTF-8 byte-order mark is read past.
  [[nodiscard]] static Result<IniDocument> parse(std::string_view text);

  // The value under section/key when it is, in full, a finite number. Section names match
  // exactly; key names ignore ASCII case, as Python's configparser does. The first definition
  // of a key in a section is the one that counts.
  [[nodiscard]] std::optional<double> number(std::string_view section, std::string_view key) const;

  // Stores value under section/key, adding the section and the key when missing. True when the
  // text changed: false when the key already holds this number, for a value that is not finite,
  // or for a name that could not be written back as a plain section or key.
  bool set_number(std::string_view section, std::string_view key, double value);

  // The whole text: what was parsed, with the changes made since.
  [[nodiscard]] std::string text() const;

 private:
  struct KeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct Entry {
    std::size_t line = 0;
    std::optional<double> value;
  };
  struct Section {
    // New keys go right after this line: the header, or the section's last key line.
    std::size_t last_line = 0;
    std::map<std::string, Entry, KeyLess> entries;
  };

  void index_line(std::size_t line, Section*& current);
  void replace_value(Entry& entry, double value);
  void add_entry(Section& section, std::string_view key, double value);
  void add_section(std::string_view name, std::string_view key, double value);
  void insert_line(std::size_t at, std::string line);

  // Without their '\n'; the last one has one only when ends_in_newline_.
  std::vector<std::string> lines_;
  std::map<std::string, Section, std::less<>> sections_;
  bool crlf_ = false;
  bool byte_order_mark_ = false;
  bool ends_in_newline_ = true;
};

}  // namespace zintra
