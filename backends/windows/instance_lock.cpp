#include "backends/windows/instance_lock.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "backends/windows/wide_path.h"

namespace zintra {
namespace {

void close_handle(void*& handle) {
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

std::string reason(const char* what) {
  return std::string(what) + " (Windows error " + std::to_string(GetLastError()) + ")";
}

// "Local\Quenby.Zintra." and a hash of the lock's path, which Windows compares without case.
std::wstring call_name(std::wstring path) {
  CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const wchar_t c : path) {
    hash = (hash ^ static_cast<std::uint64_t>(c)) * 0x100000001b3ULL;
  }
  wchar_t hex[17];
  for (int i = 15; i >= 0; --i) {
    hex[i] = L"0123456789abcdef"[hash & 0xF];
    hash >>= 4;
  }
  hex[16] = L'\0';
  return std::wstring(L"Local\\Quenby.Zintra.") + hex;
}

std::optional<DWORD> read_holder(const std::wstring& lock_path) {
  const HANDLE file =
      CreateFileW(lock_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  char text[16] = {};
  DWORD got = 0;
  const bool read = ReadFile(file, text, sizeof text - 1, &got, nullptr) != 0;
  CloseHandle(file);
  if (!read || got == 0) return std::nullopt;
  DWORD pid = 0;
  for (DWORD i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + static_cast<DWORD>(text[i] - '0');
  }
  return pid != 0 ? std::optional<DWORD>(pid) : std::nullopt;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& folder) {
  take(folder);
}

InstanceLock::~InstanceLock() {
  close_handle(call_);
  close_handle(stop_);
  close_handle(lock_);
}

void InstanceLock::take(const std::string& folder) {
  const std::optional<std::wstring> lock_path = to_wide(folder + "\\instance.lock");
  if (!lock_path) {
    problem_ = "the data folder's path is not UTF-8";
    return;
  }
  call_ = CreateEventW(nullptr, FALSE, FALSE, call_name(*lock_path).c_str());
  if (call_ == nullptr) {
    problem_ = reason("cannot make the event a later launch calls");
    return;
  }
  // Others may read it, for the holder's process id, but not open it to write: that is the lock.
  const HANDLE file = CreateFileW(lock_path->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_SHARING_VIOLATION) {
      call_holder(*lock_path);
    } else {
      problem_ = reason("cannot open instance.lock");
    }
    return;
  }
  lock_ = file;
  const std::string pid = std::to_string(GetCurrentProcessId());
  DWORD put = 0;
  WriteFile(file, pid.data(), static_cast<DWORD>(pid.size()), &put, nullptr);
  SetEndOfFile(file);
  FlushFileBuffers(file);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stop_ == nullptr) {
    problem_ = reason("cannot make an event");
    return;
  }
  outcome_ = Outcome::held;
}

void InstanceLock::call_holder(const std::wstring& lock_path) {
  outcome_ = Outcome::called_holder;
  // Windows lets only the foreground's own process bring a window forward: this launch, which
  // the player just started, hands that right on to the game.
  if (const std::optional<DWORD> holder = read_holder(lock_path)) {
    AllowSetForegroundWindow(*holder);
  }
  if (SetEvent(call_) == 0) problem_ = reason("cannot call the game");
}

bool InstanceLock::wait_for_call() {
  if (outcome_ != Outcome::held) return false;
  const HANDLE waits[2] = {stop_, call_};
  // The stop comes first: when both are set, the game is going.
  return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

void InstanceLock::stop() {
  if (stop_ != nullptr) SetEvent(stop_);
}

}  // namespace zintra
