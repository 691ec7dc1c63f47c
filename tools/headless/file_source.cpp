/*
 * Reads a recording from disk in pieces, refusing a folder or an oversized regular file before any
 * byte is read. The object owns the open file, and the first read error sticks: later reads return
 * 0.
 */
#include "tools/headless/file_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zintra {

Result<FileSource> FileSource::open(const std::string& path, std::uint64_t most_bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Error{"cannot read recording " + path + ": " + std::strerror(errno)};
  // Owning the file from here on lets each early return below close it.
  FileSource source(file);
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0) {
    return Error{"cannot read recording " + path + ": " + std::strerror(errno)};
  }
  if (S_ISDIR(info.st_mode)) return Error{"cannot read recording " + path + ": it is a folder"};
  // Only a regular file has a size to check in advance; a pipe passes.
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > most_bytes) {
    return Error{path + ": it is larger than a recording can be (" + std::to_string(info.st_size) +
                 " bytes, at most " + std::to_string(most_bytes) + "); not read"};
  }
  return source;
}

FileSource::FileSource(FileSource&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), failure_(std::move(other.failure_)) {}

FileSource::~FileSource() {
  if (file_ != nullptr) std::fclose(file_);
}

std::size_t FileSource::read(char* out, std::size_t room) {
  if (file_ == nullptr || failure_) return 0;
  const std::size_t got = std::fread(out, 1, room, file_);
  // Zero bytes can mean the end or an error, and ferror() tells them apart.
  if (got == 0 && std::ferror(file_) != 0) failure_ = std::strerror(errno);
  return got;
}

}  // namespace zintra
