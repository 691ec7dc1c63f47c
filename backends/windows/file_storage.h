// Storage as plain files in one folder on Windows, replaced atomically and durably.
//
// A store writes a temporary file ".<name>.tmp.XXXXXX" beside the target, flushes it to the
// disk, and moves it over the target with MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH), which
// returns only once the move is on the disk. Constructing a FileStorage removes temporaries a
// killed store left behind. Paths are UTF-8 and go to the wide Windows calls as UTF-16. Only
// plain files are read or replaced; a folder under the name is left alone, and a file that
// cannot be read is reported as unreadable, never as missing, so it is not stored over.
//
// A name that is a symbolic link or lies behind a junction (settings kept in a dotfiles
// repository) is stored through: the temporary goes beside the file's final path, which Windows
// resolves, and is moved over it, so the link stays. A crash there can leave a temporary in
// that folder, which is not ours to clean.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/storage.h"

namespace zintra {

class FileStorage : public Storage {
 public:
  // Files larger than this are not ours to load.
  static constexpr std::size_t max_file_size = std::size_t{4} * 1024 * 1024;

  // The folder and its parents are created by the first store that needs them. '/' and '\'
  // both separate folders.
  explicit FileStorage(std::string directory);

  // Names are plain file names: no separator, no ':', and no leading '.'.
  [[nodiscard]] StorageRead read(std::string_view name) override;
  [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

 private:
  [[nodiscard]] std::string path_of(std::string_view name) const;
  void remove_leftover_temporaries() const;

  std::string directory_;
};

}  // namespace zintra
