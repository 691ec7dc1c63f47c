#include "backends/windows/file_storage.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "backends/windows/wide_path.h"

namespace zintra {
namespace {

// create_temporary builds names from these two values and is_leftover_temporary recognises them by
// the same two, so both sides must keep to one pattern or leftovers are never swept.
constexpr std::string_view temporary_marker = ".tmp.";
constexpr std::size_t temporary_letters = 6;

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

// The explicit length 4 keeps the zero byte in the set; without it the view would end before that
// byte. Refusing ':' rules out drive prefixes and NTFS stream names.
bool is_plain_name(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// ".<name>.tmp." followed by six letters or digits.
bool is_leftover_temporary(std::string_view entry) {
  // The tail is 5 + 6 = 11 characters. The shortest match has 13, as in ".a.tmp.abc123": the dot,
  // a one-letter name and the tail.
  const std::size_t tail = temporary_marker.size() + temporary_letters;
  if (entry.size() < tail + 2 || entry.front() != '.') return false;
  const std::string_view letters = entry.substr(entry.size() - temporary_letters);
  return entry.substr(entry.size() - tail, temporary_marker.size()) == temporary_marker &&
         std::all_of(letters.begin(), letters.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// FormatMessageW allocates the buffer itself, so it is released with LocalFree, which accepts the
// null left by a failed call. System messages end in a line break, trimmed here; if no text
// remains, the number is given instead.
std::string system_message(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? to_utf8(std::wstring_view(text, length)) : std::string();
  LocalFree(text);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())) != 0)
    message.pop_back();
  return message.empty() ? "Windows error " + std::to_string(error) : message;
}

// No such file: nothing there, or a folder on the way that does not exist.
bool is_absent(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Keeps "nothing stored yet" apart from "there, but not readable", so a caller does not take a
// locked or forbidden file for an absent one.
StorageRead failed_read(DWORD error) {
  return is_absent(error) ? StorageRead::missing() : StorageRead::unreadable(system_message(error));
}

// Sole owner of a Win32 handle. Closing early is allowed: the handle is then marked invalid, so
// the destructor does not close it twice.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE get() const { return handle_; }
  // Reports whether CloseHandle succeeded, which a store checks before it moves the file; closing
  // again counts as success.
  bool close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Nothing when a read fails or the file grows past limit while we read it.
std::optional<std::string> read_at_most(HANDLE file, std::size_t limit) {
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    DWORD got = 0;
    if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) == 0) return std::nullopt;
    // A successful read of zero bytes is the end of the file.
    if (got == 0) return text;
    text.append(buffer, got);
    // Checked after each append, so the text passes the limit by at most one 16 KiB buffer before
    // it is given up.
    if (text.size() > limit) return std::nullopt;
  }
}

bool write_all(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    // Pieces of at most 1 MiB fit a DWORD whatever the size of the text; 2.5 MiB goes out as 1, 1
    // and 0.5 when each write is complete.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
    DWORD put = 0;
    // A write that succeeds but takes nothing counts as failure, or the loop would never end.
    if (WriteFile(file, text.data(), chunk, &put, nullptr) == 0 || put == 0) return false;
    text.remove_prefix(put);
  }
  return true;
}

// Creates the folder and its parents; true when it exists afterwards.
bool make_directories(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr) != 0) return true;
  const DWORD error = GetLastError();
  // A plain file may hold the name too, so only a folder counts as success.
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  // Only a missing parent is worth a further try. For "C:\a\b" without "a", the first call fails,
  // the recursion makes "C:\a", and the last call makes "b".
  if (error != ERROR_PATH_NOT_FOUND) return false;
  const std::size_t separator = path.find_last_of(L"/\\");
  // A drive or share root that is not there cannot be made.
  if (separator == std::wstring::npos || separator == 0 || path[separator - 1] == L':') {
    return false;
  }
  return make_directories(path.substr(0, separator)) &&
         CreateDirectoryW(path.c_str(), nullptr) != 0;
}

// Six letters or digits that differ from store to store and from process to process.
std::string temporary_letters_for(std::uint64_t attempt) {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // The attempt number is mixed in so that a retry gets other letters even if the counter has not
  // moved on.
  std::uint64_t state = static_cast<std::uint64_t>(counter.QuadPart) ^
                        (std::uint64_t{GetCurrentProcessId()} << 32) ^
                        (attempt * 0x9E3779B97F4A7C15);
  constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters;
  for (std::size_t i = 0; i < temporary_letters; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Takes the upper bits, because the low bits of such a multiply-and-add generator repeat after
    // short cycles.
    letters += alphabet[(state >> 33) % alphabet.size()];
  }
  return letters;
}

struct Temporary {
  std::wstring path;
  HANDLE handle = INVALID_HANDLE_VALUE;
};

// A new temporary beside target, opened for writing; nothing when none could be made.
std::optional<Temporary> create_temporary(const std::string& folder, std::string_view name,
                                          bool may_make_folder) {
  constexpr int attempts = 100;
  bool made_folder = false;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string utf8 = folder;
    utf8.append("\\.").append(name).append(temporary_marker);
    utf8.append(temporary_letters_for(static_cast<std::uint64_t>(attempt)));
    const std::optional<std::wstring> path = to_wide(utf8);
    if (!path) return std::nullopt;
    // CREATE_NEW fails if the name is taken, so another store's temporary is never opened or cut
    // short. A share mode of 0 keeps others out until the handle is closed.
    const HANDLE handle = CreateFileW(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return Temporary{*path, handle};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS) continue;
    // The folder is made only after an open has shown that it is missing, and only once; if the
    // path is still not found after that, the store fails.
    if (error != ERROR_PATH_NOT_FOUND || !may_make_folder || made_folder) return std::nullopt;
    const std::optional<std::wstring> wide_folder = to_wide(folder);
    if (!wide_folder || !make_directories(*wide_folder)) return std::nullopt;
    made_folder = true;
  }
  return std::nullopt;
}

// A path as Windows compares paths: without its long-path mark, '/' as '\\', in any case.
bool same_path(std::wstring_view a, std::wstring_view b) {
  constexpr std::wstring_view long_mark = L"\\\\?\\";
  if (a.starts_with(long_mark)) a.remove_prefix(long_mark.size());
  if (b.starts_with(long_mark)) b.remove_prefix(long_mark.size());
  std::wstring left(a), right(b);
  std::replace(left.begin(), left.end(), L'/', L'\\');
  std::replace(right.begin(), right.end(), L'/', L'\\');
  return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                              static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// The file a store to path must replace: path itself, or where the symbolic links and junctions
// on the way to it end, so that a linked file is written through and the link stays. Nothing
// for a link whose target is gone: that link is not ours to replace.
std::optional<std::wstring> final_target(const std::wstring& path) {
  Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    const bool nothing_there =
        is_absent(GetLastError()) && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    return nothing_there ? std::optional<std::wstring>(path) : std::nullopt;
  }
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // A file system that cannot name it keeps the old way: the path itself is replaced.
    if (length == 0) return path;
    if (length < final.size()) {
      final.resize(length);
      break;
    }
    final.resize(length);
  }
  return same_path(final, path) ? path : final;
}

}  // namespace

FileStorage::FileStorage(std::string directory) : directory_(std::move(directory)) {
  // Drops trailing separators, so "saves//" becomes "saves". "C:\" keeps its own, because "C:"
  // alone means the current folder on that drive, and a lone "/" stays as well.
  while (directory_.size() > 1 && is_separator(directory_.back()) &&
         directory_[directory_.size() - 2] != ':') {
    directory_.pop_back();
  }
  if (directory_.empty()) directory_.push_back('.');
  remove_leftover_temporaries();
}

StorageRead FileStorage::read(std::string_view name) {
  if (!is_plain_name(name)) return StorageRead::unreadable("not a plain file name");
  const std::optional<std::wstring> path = to_wide(path_of(name));
  if (!path) return StorageRead::unreadable("the path is not UTF-8");
  // Looked at before opening, so that a folder or device is never opened at all.
  WIN32_FILE_ATTRIBUTE_DATA status{};
  if (GetFileAttributesExW(path->c_str(), GetFileExInfoStandard, &status) == 0) {
    return failed_read(GetLastError());
  }
  if ((status.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return StorageRead::unreadable("not a regular file");
  }
  const std::string too_large =
      "larger than " + std::to_string(max_file_size / (1024 * 1024)) + " MiB";
  const std::uint64_t size =
      (std::uint64_t{status.nFileSizeHigh} << 32) | std::uint64_t{status.nFileSizeLow};
  if (size > max_file_size) return StorageRead::unreadable(too_large);
  // Full sharing means the open is not refused merely because another program holds the file open
  // for writing or deletion.
  Handle file(CreateFileW(path->c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return failed_read(GetLastError());
  // The path may have come to name something else since its attributes were read, so the open
  // handle is checked as well.
  if (GetFileType(file.get()) != FILE_TYPE_DISK)
    return StorageRead::unreadable("not a regular file");
  std::optional<std::string> text = read_at_most(file.get(), max_file_size);
  if (!text) {
    const DWORD error = GetLastError();
    return StorageRead::unreadable(error != ERROR_SUCCESS ? system_message(error) : too_large);
  }
  return StorageRead::found(std::move(*text));
}

bool FileStorage::write(std::string_view name, std::string_view text) {
  if (!is_plain_name(name)) return false;
  const std::optional<std::wstring> own = to_wide(path_of(name));
  if (!own) return false;
  const std::optional<std::wstring> target = final_target(*own);
  if (!target) return false;
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return false;
  }
  const std::string target_utf8 = to_utf8(*target);
  const std::size_t separator = target_utf8.find_last_of("/\\");
  if (separator == std::string::npos) return false;
  // Only our own folder is made on demand; a link into a folder that is gone fails the store.
  const bool ours = target == own;
  std::optional<Temporary> temporary = create_temporary(
      target_utf8.substr(0, separator), std::string_view(target_utf8).substr(separator + 1), ours);
  if (!temporary) return false;
  Handle file(temporary->handle);
  const bool written = write_all(file.get(), text) && FlushFileBuffers(file.get()) != 0;
  const bool closed = file.close();
  if (!written || !closed ||
      MoveFileExW(temporary->path.c_str(), target->c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    DeleteFileW(temporary->path.c_str());
    return false;
  }
  return true;
}

std::string FileStorage::path_of(std::string_view name) const {
  return directory_ + "\\" + std::string(name);
}

void FileStorage::remove_leftover_temporaries() const {
  const std::optional<std::wstring> pattern = to_wide(directory_ + "\\.*");
  if (!pattern) return;
  WIN32_FIND_DATAW entry{};
  const HANDLE listing = FindFirstFileW(pattern->c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    const std::string found = to_utf8(entry.cFileName);
    // The listing also returns "." and "..", which the folder test skips. A temporary that another
    // process is still writing is open without sharing, so deleting it fails and it stays.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && is_leftover_temporary(found)) {
      if (const std::optional<std::wstring> path = to_wide(path_of(found))) {
        DeleteFileW(path->c_str());
      }
    }
  } while (FindNextFileW(listing, &entry) != 0);
  FindClose(listing);
}

}  // namespace zintra
