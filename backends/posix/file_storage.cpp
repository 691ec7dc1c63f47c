#include "backends/posix/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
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

// Nothing when the read fails or the file grows past limit while we read it.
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

// No such file: nothing there, or a folder on the way that does not exist.
bool is_absent(int error) {
  return error == ENOENT || error == ENOTDIR;
}

StorageRead failed_read(int error) {
  return is_absent(error) ? StorageRead::missing() : StorageRead::unreadable(std::strerror(error));
}

// Where a path's last '/' splits it into folder and name.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::optional<std::string> link_text(const std::string& path) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// The file a store to path must replace: path itself, or the end of the chain of symbolic
// links that starts there, which need not exist yet. Nothing for a loop of links.
std::optional<std::string> final_target(std::string path) {
  constexpr int most_links = 40;  // the kernel's own limit
  for (int hop = 0; hop <= most_links; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      return is_absent(errno) ? std::optional<std::string>(path) : std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    const std::optional<std::string> link = link_text(path);
    if (!link || link->empty()) return std::nullopt;
    path = link->front() == '/' ? *link : folder_of(path) + "/" + *link;
  }
  return std::nullopt;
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

StorageRead FileStorage::read(std::string_view name) {
  if (!is_plain_name(name)) return StorageRead::unreadable("not a plain file name");
  const std::string path = path_of(name);
  // Looked at before opening, so that a pipe or device is never opened at all.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return failed_read(errno);
  if (!S_ISREG(status.st_mode)) return StorageRead::unreadable("not a regular file");
  const std::string too_large =
      "larger than " + std::to_string(max_file_size / (1024 * 1024)) + " MiB";
  if (static_cast<std::size_t>(status.st_size) > max_file_size) {
    return StorageRead::unreadable(too_large);
  }
  // Not blocking, in case something else was put there since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed_read(errno);
  StorageRead result = StorageRead::unreadable("not a regular file");
  if (::fstat(fd, &status) != 0) {
    result = StorageRead::unreadable(std::strerror(errno));
  } else if (S_ISREG(status.st_mode)) {
    errno = 0;
    std::optional<std::string> text = read_at_most(fd, max_file_size);
    if (text) {
      result = StorageRead::found(std::move(*text));
    } else {
      result = StorageRead::unreadable(errno != 0 ? std::strerror(errno) : too_large);
    }
  }
  ::close(fd);
  return result;
}

bool FileStorage::write(std::string_view name, std::string_view text) {
  if (!is_plain_name(name)) return false;
  const std::optional<std::string> target = final_target(path_of(name));
  if (!target) return false;
  struct stat status {};
  const bool replaces = ::stat(target->c_str(), &status) == 0;
  if (replaces && !S_ISREG(status.st_mode)) return false;
  const std::string folder = folder_of(*target);
  const std::string pattern = folder + "/." + name_of(*target) + std::string(temporary_marker) +
                              std::string(temporary_suffix);
  std::string temporary = pattern;
  int fd = ::mkstemp(temporary.data());
  // Only our own folder is made on demand; a link into a folder that is gone fails the store.
  if (fd < 0 && errno == ENOENT && folder == directory_ && make_directories(directory_)) {
    temporary = pattern;
    fd = ::mkstemp(temporary.data());
  }
  if (fd < 0) return false;
  // A new file is private to the player (mkstemp's 0600); a replaced one keeps its permissions.
  const bool moded = !replaces || ::fchmod(fd, status.st_mode & 07777) == 0;
  const bool written = moded && write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target->c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return sync_directory(folder);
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
