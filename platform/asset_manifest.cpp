/*
 * Reads a text manifest into an AssetManifest whose slots follow the order of the expected names,
 * so an asset's position in AssetNames is its index whatever order the lines come in.
 * parse_manifest gives the text to a Parser, which cuts comments, splits each line into words and
 * picks sprite, font or sound by the first word. Each of these claims its slot, then fills and
 * checks it. The first error ends the parse, and after the last line every expected name must have
 * been claimed.
 */
#include "platform/asset_manifest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <version>

namespace zintra {
namespace {

// The words are views into the line, not copies, so they last only as long as the manifest text.
// Carriage return counts as a space, which lets files with Windows line ends parse alike.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
      ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool parse_number(std::string_view word, double& out) {
#if defined(__cpp_lib_to_chars)
  // The whole word must be used up: 1.5x stops at the x and fails. from_chars also reads inf and
  // nan, which the isfinite test turns away.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc{} && end == word.data() + word.size() && std::isfinite(out);
#else
  // The browser's library has no floating-point from_chars: strtod, held to the same syntax.
  if (word.empty() || word.front() == '+' ||
      word.find_first_of("xXiInN") != std::string_view::npos) {
    // strtod would read +5 as 5 and 0x10 as 16, both of which the from_chars branch refuses.
    return false;
  }
  // strtod needs a terminating NUL, which a view into the middle of the text does not have.
  const std::string copy(word);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
#endif
}

bool parse_whole(std::string_view word, int& out) {
  // 12.5 fails because .5 is left over, and a number beyond int's range sets error. A minus sign
  // passes, so callers check the range themselves.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc{} && end == word.data() + word.size();
}

int index_of(std::span<const std::string_view> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A NUL byte would end the name early for the file system and open another file.
bool safe_file(std::string_view file) {
  return !file.empty() && file.front() != '/' && file.find("..") == std::string_view::npos &&
         file.find('\0') == std::string_view::npos;
}

// The name as an error message can show it: control bytes become '?'.
std::string shown(std::string_view file) {
  std::string out(file);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}

bool is_finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

using Words = std::vector<std::string_view>;

// One Parser serves one run, because run moves the manifest out and the seen lists keep their
// marks.
class Parser {
 public:
  explicit Parser(const AssetNames& names) : names_(names) {
    manifest_.sprites.resize(names.sprites.size());
    manifest_.fonts.resize(names.fonts.size());
    manifest_.sounds.resize(names.sounds.size());
  }

  Result<AssetManifest> run(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      // Counted before blank and comment lines are skipped, so the number in an error is the
      // line's place in the file, starting at 1.
      ++number;
      if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        // The cut falls at the first # anywhere in the line, so a file name cannot contain one.
        line = line.substr(0, hash);
      }
      const auto words = split_words(line);
      if (words.empty()) continue;
      if (const Result<void> read = entry(words); !read) {
        return Error{"line " + std::to_string(number) + ": " + read.error()};
      }
    }
    // A missing name can be known only once all lines are read, so this error carries no line
    // number.
    if (const Result<void> present = all_present(); !present) return Error{present.error()};
    return std::move(manifest_);
  }

 private:
  Result<void> entry(const Words& w) {
    if (w[0] == "sprite") return sprite(w);
    if (w[0] == "font") return font(w);
    if (w[0] == "sound") return sound(w);
    return Error{"unknown entry '" + std::string(w[0]) + "'"};
  }

  // The name's index in the list, marked as seen.
  static Result<std::size_t> claim(std::span<const std::string_view> names, std::vector<bool>& seen,
                                   std::string_view name, const char* what) {
    const int index = index_of(names, name);
    if (index < 0) return Error{std::string("unknown ") + what + " '" + std::string(name) + "'"};
    // The list starts empty and gets its full size at the first claim; none_missing counts an
    // index past its end as unseen.
    if (seen.size() < names.size()) seen.resize(names.size());
    const auto at = static_cast<std::size_t>(index);
    if (seen[at]) return Error{std::string(what) + " '" + std::string(name) + "' listed twice"};
    seen[at] = true;
    return at;
  }

  Result<void> sprite(const Words& w) {
    // The eight words are the entry type, name, file, width, height, origin x, origin y and shape
    // kind. The shape's own numbers follow from w[8], and shape checks how many there are.
    if (w.size() < 8) return Error{"sprite needs name, file, size, origin and shape"};
    const Result<std::size_t> index = claim(names_.sprites, sprites_seen_, w[1], "sprite");
    if (!index) return Error{index.error()};
    SpriteInfo& info = manifest_.sprites[*index];
    info.name = std::string(w[1]);
    info.file = std::string(w[2]);
    if (!safe_file(w[2])) return Error{"bad file name '" + shown(info.file) + "'"};
    if (!parse_whole(w[3], info.width) || !parse_whole(w[4], info.height) || info.width <= 0 ||
        info.height <= 0) {
      return Error{"bad size of sprite '" + info.name + "'"};
    }
    if (!parse_number(w[5], info.origin_x) || !parse_number(w[6], info.origin_y)) {
      return Error{"bad origin of sprite '" + info.name + "'"};
    }
    return shape(w, info);
  }

  // Stores the shape relative to the sprite's origin: with origin 32 32, the words circle 40 32 10
  // give centre 8, 0 and radius 10.
  static Result<void> shape(const Words& w, SpriteInfo& info) {
    std::vector<double> values;
    for (std::size_t i = 8; i < w.size(); ++i) {
      double v = 0;
      if (!parse_number(w[i], v)) return Error{"bad shape number in sprite '" + info.name + "'"};
      values.push_back(v);
    }
    const Point origin{info.origin_x, info.origin_y};
    if (w[7] == "none" && values.empty()) {
      info.shape.kind = Shape::Kind::none;
      return {};
    }
    // Each number is finite, but a point relative to the origin can still overflow.
    if (w[7] == "circle" && values.size() == 3 && values[2] > 0) {
      info.shape.kind = Shape::Kind::circle;
      info.shape.centre = Point{values[0] - origin.x, values[1] - origin.y};
      info.shape.radius = values[2];
      if (is_finite(info.shape.centre)) return {};
    }
    // 6 to 32 values in pairs make 3 to 16 corners.
    if (w[7] == "polygon" && values.size() >= 6 && values.size() <= 32 && values.size() % 2 == 0) {
      info.shape.kind = Shape::Kind::polygon;
      for (std::size_t i = 0; i < values.size(); i += 2) {
        info.shape.points.push_back(Point{values[i] - origin.x, values[i + 1] - origin.y});
      }
      if (std::all_of(info.shape.points.begin(), info.shape.points.end(), is_finite)) return {};
    }
    // Reached by an unknown kind, a wrong count of numbers, a radius of zero or less, or an
    // overflowing point. info may be half filled by then, but a failed parse returns no manifest.
    return Error{"bad shape of sprite '" + info.name + "'"};
  }

  Result<void> font(const Words& w) {
    if (w.size() != 4) return Error{"font needs name, file and size"};
    const Result<std::size_t> index = claim(names_.fonts, fonts_seen_, w[1], "font");
    if (!index) return Error{index.error()};
    FontInfo& info = manifest_.fonts[*index];
    info.name = std::string(w[1]);
    info.file = std::string(w[2]);
    if (!safe_file(w[2])) return Error{"bad file name '" + shown(info.file) + "'"};
    if (!parse_whole(w[3], info.size) || info.size <= 0 || info.size > 1000) {
      return Error{"bad size of font '" + info.name + "'"};
    }
    return {};
  }

  Result<void> sound(const Words& w) {
    if (w.size() != 3) return Error{"sound needs name and file"};
    const Result<std::size_t> index = claim(names_.sounds, sounds_seen_, w[1], "sound");
    if (!index) return Error{index.error()};
    SoundInfo& info = manifest_.sounds[*index];
    info.name = std::string(w[1]);
    info.file = std::string(w[2]);
    if (!safe_file(w[2])) return Error{"bad file name '" + shown(info.file) + "'"};
    return {};
  }

  // Fails on the first name of the list that has no entry.
  static Result<void> none_missing(std::span<const std::string_view> names,
                                   const std::vector<bool>& seen, const char* what) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i >= seen.size() || !seen[i]) {
        return Error{std::string(what) + " '" + std::string(names[i]) + "' is missing"};
      }
    }
    return {};
  }

  Result<void> all_present() const {
    if (Result<void> r = none_missing(names_.sprites, sprites_seen_, "sprite"); !r) return r;
    if (Result<void> r = none_missing(names_.fonts, fonts_seen_, "font"); !r) return r;
    return none_missing(names_.sounds, sounds_seen_, "sound");
  }

  // Held by reference, so the AssetNames must outlive the Parser; parse_manifest's temporary ends
  // within the call.
  const AssetNames& names_;
  AssetManifest manifest_;
  std::vector<bool> sprites_seen_, fonts_seen_, sounds_seen_;
};

}  // namespace

Result<AssetManifest> parse_manifest(std::string_view text, const AssetNames& expected) {
  return Parser(expected).run(text);
}

}  // namespace zintra
