/*
 * Turns the outcome of reading the window's file into a WindowFile, and later writes the window's
 * place into the text kept there.
 */
#include "backends/sdl/window_file.h"

#include "services/ini_document.h"

namespace zintra {

WindowFile read_window_file(const StorageRead& read) {
  WindowFile file;
  // Stays writable with empty text, so a first save can create the file.
  if (read.status == StorageRead::Status::missing) return file;
  if (read.status == StorageRead::Status::unreadable) {
    file.writable = false;
    file.problem = read.error;
    return file;
  }
  if (const Result<IniDocument> parsed = IniDocument::parse(read.text); !parsed) {
    file.writable = false;
    file.problem = parsed.error();
    return file;
  }
  // A text that parses but holds no usable rectangle leaves remembered empty and the file
  // writable.
  file.remembered = parse_remembered_window(read.text);
  file.text = read.text;
  return file;
}

std::string window_file_text(const WindowFile& file, const RememberedWindow& window) {
  Result<IniDocument> document = IniDocument::parse(file.text);
  if (!document) return remembered_window_text(window);
  return remembered_window_text(window, std::move(document).value());
}

}  // namespace zintra
