/*
 * Pins down how INI text is parsed, queried and edited, mostly by comparing whole texts byte for
 * byte. A text goes through parse into a document, number looks values up, set_number changes or
 * adds one line, and text gives everything back. The tests hold the document to two rules: lines
 * that a set does not concern survive unchanged, and a set returns true only when the text has
 * changed. Numbers that are written must read back as the same value.
 */
#include "services/ini_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace zintra {
namespace {

// A refused text is recorded as a failure without stopping the test, and an empty document stands
// in so that the remaining rows still run.
IniDocument parsed(std::string_view text) {
  Result<IniDocument> document = IniDocument::parse(text);
  EXPECT_TRUE(document.ok()) << text;
  return document ? std::move(document).value() : IniDocument{};
}

// The result of set_number is dropped, so a refused value would show up as unchanged text.
std::string text_after_set(std::string_view text, double value) {
  IniDocument document = parsed(text);
  document.set_number("saves", "best_score", value);
  return document.text();
}

// An absent key and a value that is no number look the same to the caller: both give nullopt.
struct ReadCase {
  const char* text;
  std::optional<double> expected;
};

// Whole values count or nothing does: "12abc", "1 2" and "12 ; best ever" are rejected instead of
// being read as 12 or 1, since a comment after a value is part of the value. Hexadecimal, nan, inf
// and the overflowing 1e999 are rejected as well.
TEST(IniDocumentRead, FindsNumbersAndRejectsAnythingElse) {
  // Keys ignore case but section names do not, so BEST_SCORE is found and [Saves] is not. The
  // first of two equal keys wins, giving 4 and not 9, and a section that appears again later does
  // not hide the first one.
  const ReadCase cases[] = {
      {"[saves]\nbest_score = 12\n", 12},
      {"[saves]\nbest_score=12", 12},
      {"[saves]\r\nbest_score = 12\r\n", 12},
      {"  [saves]  \n\tbest_score\t=\t12\t\n", 12},
      {"[saves]\nbest_score: -3.25\n", -3.25},
      {"[saves]\nBEST_SCORE = 7\n", 7},
      {"[saves]\nbest_score = 0.5e1\n", 5},
      {"[saves]\nbest_score = 4\nbest_score = 9\n", 4},
      {"[saves]\nbest_score = 4\n[other]\nx = 1\n[saves]\nsound = 0\n", 4},
      {"[other]\nx = 1\n[saves]\n; best_score = 5\nbest_score = 6\n", 6},
      {"best_score = 3\n", std::nullopt},
      {"[Saves]\nbest_score = 3\n", std::nullopt},
      {"[saves]\n;best_score = 3\n", std::nullopt},
      {"[saves]\n#best_score = 3\n", std::nullopt},
      {"[saves]\nbest_score = \n", std::nullopt},
      {"[saves]\nbest_score = twelve\n", std::nullopt},
      {"[saves]\nbest_score = 12abc\n", std::nullopt},
      {"[saves]\nbest_score = 12 ; best ever\n", std::nullopt},
      {"[saves]\nbest_score = 1 2\n", std::nullopt},
      {"[saves]\nbest_score = 0x10\n", std::nullopt},
      {"[saves]\nbest_score = nan\n", std::nullopt},
      {"[saves]\nbest_score = inf\n", std::nullopt},
      {"[saves]\nbest_score = -inf\n", std::nullopt},
      {"[saves]\nbest_score = 1e999\n", std::nullopt},
      {"[saves]\nbest_score\n", std::nullopt},
      {"[saves\nbest_score = 3\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(parsed(c.text).number("saves", "best_score"), c.expected) << c.text;
  }
}

TEST(IniDocumentParse, RefusesOnlyBinaryOrTooLargeText) {
  std::string with_nul = "[saves]\nbest_score = 5\n";
  // Written by index because a zero byte inside the literal would end the string early. It
  // replaces the v of the section name.
  with_nul[3] = '\0';
  std::string too_large = "[saves]\nbest_score = 5\n";
  // One byte over the limit, padded with newlines so that the size is the only thing wrong.
  too_large.resize(IniDocument::max_text_size + 1, '\n');
  for (const std::string& text : {with_nul, too_large}) {
    const Result<IniDocument> refused = IniDocument::parse(text);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "larger than 256 KiB or not text");
  }

  std::string largest = "[saves]\nbest_score = 5\n";
  // Exactly at the limit, which still parses.
  largest.resize(IniDocument::max_text_size, '\n');
  EXPECT_EQ(parsed(largest).number("saves", "best_score"), 5);
}

// Whatever parses comes back byte for byte: bytes that are not UTF-8, a byte-order mark, a
// missing last newline, stray carriage returns.
TEST(IniDocumentParse, GivesBackEveryByteItParsed) {
  std::string random(4096, ' ');
  std::mt19937 generator(7);
  // The remainder lies between 0 and 254, so the bytes run from 1 to 255 and never include the
  // zero byte that parse refuses. The fixed seed repeats the same text on each run.
  for (char& c : random)
    c = static_cast<char>(generator() % 255 + 1);
  const std::string texts[] = {
      random,
      "",
      "\n",
      "no newline",
      "[saves]\nbest_score = 1",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\xEF\xBB\xBF[saves]\n",
      "[saves]\r\nnote = \xC3\r\r\n\r",
      "; \xC0\xAF overlong, \xED\xA0\x80 surrogate, caf\xE9\n[caf\xE9]\nk\xE9y = 1\n",
      "; caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xAE\n[saves]\nbest_score = 1\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(parsed(text).text(), text);
  }
  // Bytes that are not UTF-8 on one line do not keep a number on a later line from being found.
  EXPECT_EQ(parsed("; caf\xE9\n[saves]\nbest_score = 3\n").number("saves", "best_score"), 3);
}

// The game's lines land after a byte-order mark and after a last line without its newline.
TEST(IniDocumentWrite, KeepsTheByteOrderMarkAndEndsItsOwnLines) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A last line without a newline is finished first, with the line ending the file already uses. A
  // new section is set off by a blank line, as after "; notes", but not when only a byte-order
  // mark comes before it. Changing an existing last line adds no newline.
  const Case cases[] = {
      {"\xEF\xBB\xBF[saves]\nbest_score = 1\n", "\xEF\xBB\xBF[saves]\nbest_score = 12\n"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF[saves]\nbest_score = 12\n"},
      {"\xEF\xBB\xBF[saves]\nsound = 0", "\xEF\xBB\xBF[saves]\nsound = 0\nbest_score = 12\n"},
      {"[saves]\r\nsound = 0", "[saves]\r\nsound = 0\r\nbest_score = 12\r\n"},
      {"; notes", "; notes\n\n[saves]\nbest_score = 12\n"},
      {"[saves]\nbest_score = 1", "[saves]\nbest_score = 12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_after_set(c.before, 12), c.after) << c.before;
  }
}

struct FormatCase {
  double value;
  const char* line;
};

TEST(IniDocumentWrite, WholeNumbersAreWrittenAsPlainDigits) {
  // Whole values avoid exponents even at 1e20. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so the literal itself is already 9007199254740992. Fractions use the short form: 0.1 and
  // not its long binary expansion.
  const FormatCase cases[] = {
      {0, "best_score = 0"},
      {12, "best_score = 12"},
      {-7, "best_score = -7"},
      {1e15, "best_score = 1000000000000000"},
      {9007199254740993.0, "best_score = 9007199254740992"},
      {1e20, "best_score = 100000000000000000000"},
      {0.5, "best_score = 0.5"},
      {0.1, "best_score = 0.1"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(text_after_set("", c.value), std::string("[saves]\n") + c.line + "\n");
  }
}

TEST(IniDocumentWrite, EveryFiniteValueReadsBackExactly) {
  std::mt19937_64 generator(11);
  // Hand-picked extremes: the smallest positive double, the largest one, and fractions whose
  // decimal form needs many digits.
  std::vector<double> values = {1.0 / 3, -2.5e-300, 4.9406564584124654e-324,
                                std::numeric_limits<double>::max(), 123456789.125};
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = generator();
    // The random bits are copied into a double to reach all exponents; reading them through a cast
    // pointer would break the aliasing rules. Infinities and NaNs are skipped because set_number
    // refuses them.
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // The shift runs from 0 to 59, so whole numbers of all sizes occur, from 64 bits down to the
    // range -16 to 15, with both signs.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits) >> (i % 60)));
  }
  for (const double value : values) {
    const std::string text = text_after_set("", value);
    EXPECT_EQ(parsed(text).number("saves", "best_score"), value) << text;
  }
}

TEST(IniDocumentWrite, RewriteKeepsEveryOtherLineVerbatim) {
  const std::string before =
      "; written by hand\n"
      "stray line before any section\n"
      "[display]\n"
      "scale = 2  \n"
      "[saves]\n"
      "  best_score=5   ; old\n"
      "sound = 0\n"
      "!!garbled??\n"
      "\n"
      "# trailing note\n"
      "[zz]\n"
      "keep: me\n";
  IniDocument document = parsed(before);
  EXPECT_EQ(document.text(), before);

  // The value reaches to the end of the line, so "5   ; old" is replaced as a whole and the note
  // goes with it. The indent and the tight equals sign stay.
  EXPECT_TRUE(document.set_number("saves", "best_score", 12));
  // A new key goes right after the section's last key line, sound, and so before the garbled line
  // and the trailing note.
  EXPECT_TRUE(document.set_number("saves", "points", 3));
  // Matches "scale" despite the capital; the file's spelling and the two spaces at the end of the
  // line are kept.
  EXPECT_TRUE(document.set_number("display", "Scale", 3));
  EXPECT_TRUE(document.set_number("extra", "flag", 1));
  EXPECT_EQ(document.text(),
            "; written by hand\n"
            "stray line before any section\n"
            "[display]\n"
            "scale = 3  \n"
            "[saves]\n"
            "  best_score=12\n"
            "sound = 0\n"
            "points = 3\n"
            "!!garbled??\n"
            "\n"
            "# trailing note\n"
            "[zz]\n"
            "keep: me\n"
            "\n"
            "[extra]\n"
            "flag = 1\n");
  EXPECT_EQ(document.number("saves", "points"), 3);
  EXPECT_EQ(document.number("saves", "sound"), 0);
  // The line is there, but "me" is no number.
  EXPECT_EQ(document.number("zz", "keep"), std::nullopt);
}

TEST(IniDocumentWrite, KeysAddedInsideTheFileStayFindable) {
  // Each insertion moves the lines after it; later sets must still hit the right line.
  IniDocument document = parsed("[a]\nx = 1\n[b]\ny = 2\n[c]\nz = 3\n");
  // y starts on the fourth line. Adding x2 and x3 pushes it to the sixth, which is where the later
  // set of y has to land; a position remembered from parsing would hit x3 instead.
  EXPECT_TRUE(document.set_number("a", "x2", 10));
  EXPECT_TRUE(document.set_number("b", "y2", 20));
  EXPECT_TRUE(document.set_number("a", "x3", 11));
  EXPECT_TRUE(document.set_number("c", "z", 30));
  EXPECT_TRUE(document.set_number("b", "y", 21));
  EXPECT_EQ(document.text(), "[a]\nx = 1\nx2 = 10\nx3 = 11\n[b]\ny = 21\ny2 = 20\n[c]\nz = 30\n");
}

TEST(IniDocumentWrite, KeepsCrlfLineEndings) {
  IniDocument document = parsed("[saves]\r\nsound = 1\r\n");
  document.set_number("saves", "sound", 0);
  document.set_number("saves", "best_score", 4);
  // The blank line before a new section takes the file's line ending too.
  document.set_number("other", "x", 1);
  EXPECT_EQ(document.text(), "[saves]\r\nsound = 0\r\nbest_score = 4\r\n\r\n[other]\r\nx = 1\r\n");
}

TEST(IniDocumentWrite, ReportsWhetherTheTextChanged) {
  IniDocument document = parsed("[saves]\nbest_score = 12.0\nsound = oops\n");
  const std::string before = document.text();
  // 12.0 already equals 12, so the line keeps its spelling and no change is reported.
  EXPECT_FALSE(document.set_number("saves", "best_score", 12));
  EXPECT_FALSE(document.set_number("saves", "best_score", std::nan("")));
  EXPECT_FALSE(document.set_number("saves", "best_score", INFINITY));
  // Written out, these keys would read back as something else: "a=b" as key a, "; x" as a comment,
  // "[x" as the start of a section line, and "a\nb" as two lines.
  for (const char* bad_key : {"", " best", "a=b", "a:b", "; x", "#x", "[x", "a\nb"}) {
    EXPECT_FALSE(document.set_number("saves", bad_key, 1)) << bad_key;
  }
  // A section name that is not UTF-8 is refused here, although parse keeps such bytes when a file
  // already has them.
  for (const char* bad_section : {"", "a]b", "[a", "a\nb", "\xFF"}) {
    EXPECT_FALSE(document.set_number(bad_section, "best_score", 1)) << bad_section;
  }
  EXPECT_EQ(document.text(), before);

  EXPECT_TRUE(document.set_number("saves", "sound", 1));
  // The same value a second time is no change, even though the first set had to replace unreadable
  // text.
  EXPECT_FALSE(document.set_number("saves", "sound", 1));
  EXPECT_EQ(document.text(), "[saves]\nbest_score = 12.0\nsound = 1\n");
}

}  // namespace
}  // namespace zintra
