/*
 * Wraps each paragraph by itself: the text is cut at its newlines, and the results are joined with
 * newlines again. words_of splits a paragraph at spaces, fill_lines packs the words greedily, and
 * even_lines repeats that packing at smaller widths. A whole candidate line is measured each time,
 * not a sum of word widths.
 */
#include "backends/sdl/word_wrap.h"

#include <vector>

namespace zintra {
namespace {

using WidthOf = std::function<int(std::string_view)>;

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    // A run of spaces yields no empty words, so the gap shrinks to one space when the line is
    // rebuilt.
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Fills each line as far as the width allows.
std::vector<std::string> fill_lines(const std::vector<std::string_view>& words, int max_width,
                                    const WidthOf& width_of) {
  std::vector<std::string> lines;
  std::string current;
  for (const std::string_view word : words) {
    std::string longer = current.empty() ? std::string(word) : current + " " + std::string(word);
    // The first word on a line is taken unmeasured; that keeps an overwide word whole, with no
    // empty line before it.
    if (!current.empty() && width_of(longer) > max_width) {
      lines.push_back(std::move(current));
      current = std::string(word);
    } else {
      current = std::move(longer);
    }
  }
  // No words still give one empty line, so a blank paragraph survives.
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
  return lines;
}

// The narrowest width that still needs no more lines than the limit does: lines can only grow
// in number as the width shrinks, so a bisection finds it.
std::vector<std::string> even_lines(const std::vector<std::string_view>& words, int max_width,
                                    const WidthOf& width_of) {
  std::vector<std::string> best = fill_lines(words, max_width, width_of);
  if (best.size() < 2) return best;
  int low = 0;  // too narrow for that many lines
  int high = max_width;
  // With one unit per character, "aaa bb cc d" at 9 fills as "aaa bb cc" and "d". Tries at 4, 6
  // and 5 need 3, 2 and 3 lines, so 6 wins with "aaa bb" and "cc d".
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    std::vector<std::string> tried = fill_lines(words, middle, width_of);
    if (tried.size() <= best.size()) {
      high = middle;
      best = std::move(tried);
    } else {
      low = middle;
    }
  }
  return best;
}

}  // namespace

std::string wrap_words(std::string_view text, int max_width, const WidthOf& width_of) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (start > 0) out += '\n';
    const std::vector<std::string> lines =
        even_lines(words_of(text.substr(start, end - start)), max_width, width_of);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out += '\n';
      out += lines[i];
    }
    start = end + 1;
  }
  return out;
}

}  // namespace zintra
