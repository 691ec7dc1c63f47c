#include "backends/sdl/word_wrap.h"

namespace zintra {
namespace {

void wrap_line(std::string_view line, int max_width,
               const std::function<int(std::string_view)>& width_of, std::string& out) {
  std::string current;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    const std::string_view word = line.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::string longer =
        current.empty() ? std::string(word) : current + " " + std::string(word);
    if (!current.empty() && width_of(longer) > max_width) {
      out += current;
      out += '\n';
      current = std::string(word);
    } else {
      current = longer;
    }
  }
  out += current;
}

}  // namespace

std::string wrap_words(std::string_view text, int max_width,
                       const std::function<int(std::string_view)>& width_of) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (start > 0) out += '\n';
    wrap_line(text.substr(start, end - start), max_width, width_of, out);
    start = end + 1;
  }
  return out;
}

}  // namespace zintra
