// window.ini as the game reads and writes it, by saves.ini's rules: a file that is there but
// cannot be read, or is not a text the game's INI layer takes, is never written over, and why
// is said once; a file that reads keeps its comments and every other line when the window's
// place is written into it.
#pragma once

#include <optional>
#include <string>

#include "backends/sdl/window_memory.h"
#include "platform/storage.h"

namespace zintra {

struct WindowFile {
  std::optional<RememberedWindow> remembered;
  bool writable = true;
  std::string problem;  // why it may not be written over
  std::string text;     // as read, to write the window into
};

[[nodiscard]] WindowFile read_window_file(const StorageRead& read);
// The file as read with the window's place set in it. Only for a writable file.
[[nodiscard]] std::string window_file_text(const WindowFile& file, const RememberedWindow& window);

}  // namespace zintra
