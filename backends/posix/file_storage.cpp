#include "backends/posix/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace zintra {
namespace {

constexpr std::string_view temporary_marker = ".tmp.";
constexpr std::string_view temporary_suffix = "XXXXXX";

bool is_plain_name(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// ".<name>.tmp." followed by mkstemp's six letters or digits.
bool is_leftover_temporary(std::string_view entry) {
  const std::size_t tail = temporary_marker.size() + temporary_suffix.size();
  if (entry.size() < tail + 2 || entry.front() != '.') return false;
  const std::string_view suffix = entry.substr(entry.size() - temporary_suffix.size());
  return entry.substr(entry.size() - tail, temporary_marker.size()) == temporary_marker &&
         std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::string> read_at_most(int fd, std::size_t limit) {
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > limit) return std::nullopt;
  }
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool make_directory(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool make_directories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (!make_directory(path.substr(0, slash))) return false;
  }
  return make_directory(path);
}

// Makes the rename itself survive a power cut.
bool sync_directory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

FileStorage::FileStorage(std::string directory)
    : directory_(directory.empty() ? std::string(".") : std::move(directory)) {
  remove_leftover_temporaries();
}

std::optional<std::string> FileStorage::read(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  const int fd = ::open(path_of(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::size_t>(status.st_size) <= max_file_size) {
    text = read_at_most(fd, max_file_size);
  }
  ::close(fd);
  return text;
}

bool FileStorage::write(std::string_view name, std::string_view text) {
  if (!is_plain_name(name)) return false;
  const std::string target = path_of(name);
  const std::string pattern = directory_ + "/." + std::string(name) +
                              std::string(temporary_marker) + std::string(temporary_suffix);
  std::string temporary = pattern;
  int fd = ::mkstemp(temporary.data());
  if (fd < 0 && errno == ENOENT && make_directories(directory_)) {
    temporary = pattern;
    fd = ::mkstemp(temporary.data());
  }
  if (fd < 0) return false;
  const bool written = write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return sync_directory(directory_);
}

std::string FileStorage::path_of(std::string_view name) const {
  return directory_ + "/" + std::string(name);
}

void FileStorage::remove_leftover_temporaries() const {
  DIR* const listing = ::opendir(directory_.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (is_leftover_temporary(entry->d_name)) ::unlink(path_of(entry->d_name).c_str());
  }
  ::closedir(listing);
}

}  // namespace zintra
