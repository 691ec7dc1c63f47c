// Storage as plain files in one directory, replaced atomically and durably.
//
// A store writes a temporary file ".<name>.tmp.XXXXXX" beside the target, syncs it, renames it
// over the target and syncs the directory. A process killed mid-store can leave that temporary
// file behind; constructing a FileStorage removes such leftovers, so at most one per crash ever
// exists. The directory is the application's own: two processes sharing it could remove each
// other's temporary files and see a store fail.
//
// A name that is a symbolic link (settings kept in a dotfiles repository) is stored through:
// the temporary goes beside the link's final target, takes the target's permissions and is
// renamed over the target, so the link stays. A crash there can leave a temporary in that
// folder, which is not ours to clean. Only regular files are read or replaced; a folder, pipe
// or device under the name is left alone.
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

  // The directory and its parents are created by the first store that needs them.
  explicit FileStorage(std::string directory);

  // Names are plain file names: no '/', and no leading '.' (which also rules out "." and "..").
  [[nodiscard]] StorageRead read(std::string_view name) override;
  [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

 private:
  [[nodiscard]] std::string path_of(std::string_view name) const;
  void remove_leftover_temporaries() const;

  std::string directory_;
};

}  // namespace zintra
