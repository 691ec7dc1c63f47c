// window.ini is kept by saves.ini's rules: a file that cannot be read, or is no INI text, is
// never written over and says why; one that reads keeps its comments and other lines.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/window_file.h"

namespace zintra {
namespace {

// Passes storage results to read_window_file and checks whether the file may be written, what
// problem is named and which window is remembered; the second test then sends a readable file on
// through window_file_text and parse_remembered_window. The byte maker here is a linear
// congruential generator with a fixed seed, so each run tests the same bytes. Its unsigned
// arithmetic wraps at 64 bits, and the top byte is taken because the low bits of such a generator
// repeat quickly.
std::string random_bytes(std::size_t size) {
  std::string out;
  std::uint64_t state = 99;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    out.push_back(static_cast<char>(state >> 56));
  }
  return out;
}

TEST(WindowFile, WhatCannotBeReadIsNeverWrittenOver) {
  const std::string plain = "[window]\nx = 1\ny = 2\nwidth = 300\nheight = 500\n";
  struct Case {
    const char* name;
    StorageRead read;
    bool writable;
    const char* problem;  // a part of it
  };
  // Both damaged variants start from the readable text, so what is added must be the cause: 300
  // KiB of "#" is ordinary text but over the 256 KiB limit, and a single NUL is enough to make it
  // no text. A missing file is writable, as there is nothing to lose.
  const Case cases[] = {
      {"no file", StorageRead::missing(), true, ""},
      {"a window", StorageRead::found(plain), true, ""},
      {"no window in it", StorageRead::found("# only a comment\n"), true, ""},
      {"300 KiB", StorageRead::found(plain + std::string(300 * 1024, '#')), false, "256 KiB"},
      {"a NUL byte", StorageRead::found(plain + std::string(1, '\0')), false, "not text"},
      {"random bytes", StorageRead::found(random_bytes(4096)), false, "not text"},
      {"unreadable", StorageRead::unreadable("permission denied"), false, "permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowFile file = read_window_file(c.read);
    EXPECT_EQ(file.writable, c.writable);
    EXPECT_NE(file.problem.find(c.problem), std::string::npos) << file.problem;
    // A refused file must not supply a window position either, even when its first lines hold a
    // valid one.
    if (!c.writable) {
      EXPECT_FALSE(file.remembered);
    }
  }
  EXPECT_EQ(read_window_file(StorageRead::found(plain)).remembered->rect,
            (WindowRect{1, 2, 300, 500}));
}

// The old text has an unknown key inside [window] and a whole unknown section, so both places are
// covered.
TEST(WindowFile, WritingThePlaceKeepsCommentsAndUnknownLines) {
  const std::string before =
      "# where the window was\n[window]\nx = 1\ny = 2\nwidth = 300\nheight = 500\n"
      "monitor = left ; mine\n[other]\nkey = value\n";
  const WindowFile file = read_window_file(StorageRead::found(before));
  ASSERT_TRUE(file.writable);
  const std::string after = window_file_text(file, RememberedWindow{{40, 50, 414, 736}, false});
  // The line end belongs to each fragment, so "x = 40" cannot be satisfied by a line such as "x =
  // 400".
  for (const char* kept : {"# where the window was\n", "monitor = left ; mine\n",
                           "[other]\nkey = value\n", "x = 40\n", "width = 414\n"}) {
    EXPECT_NE(after.find(kept), std::string::npos) << kept << " in\n" << after;
  }
  // Reading the result back shows that the new numbers win, with no old line such as "x = 1"
  // overriding them.
  const std::optional<RememberedWindow> read = parse_remembered_window(after);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->rect, (WindowRect{40, 50, 414, 736}));
}

}  // namespace
}  // namespace zintra
