/*
 * Tries up to 100 generated names under the user's temporary folder and returns the first that
 * CreateDirectoryW makes anew, so a folder that already exists is never handed out.
 */
#include "backends/windows/temporary_folder.h"

#include <windows.h>

#include <cstdint>

#include "backends/windows/wide_path.h"

namespace zintra {

std::string make_temporary_folder() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  // With too small a buffer, GetTempPathW returns the size it needs, so a larger length is a
  // failure too.
  if (length == 0 || length > MAX_PATH) return {};
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  std::uint64_t state =
      static_cast<std::uint64_t>(counter.QuadPart) ^ (std::uint64_t{GetCurrentProcessId()} << 32);
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const std::wstring path =
        std::wstring(base, length) + L"zintra-" + std::to_wstring((state >> 24) % 1000000007ULL);
    if (CreateDirectoryW(path.c_str(), nullptr) != 0) return to_utf8(path);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace zintra
