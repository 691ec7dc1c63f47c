// Why a submitted run was accepted or refused: one list for the codes, their names and the HTTP
// status each answers with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zintra::board {

#define ZINTRA_BOARD_REASONS(X) \
  X(ok, 200)                    \
  X(too_large, 413)             \
  X(not_a_recording, 422)       \
  X(not_browser, 422)           \
  X(damaged, 422)               \
  X(cut_off, 422)               \
  X(frame_too_short, 422)       \
  X(frame_too_long, 422)        \
  X(too_many_frames, 422)       \
  X(cpu_limit, 422)             \
  X(replay_mismatch, 422)       \
  X(no_run, 422)                \
  X(untimed, 422)               \
  X(not_your_run, 422)          \
  X(already_submitted, 422)     \
  X(hash_mismatch, 422)         \
  X(points_mismatch, 422)       \
  X(expired, 422)               \
  X(speed_up, 422)              \
  X(slow_motion, 422)           \
  X(unwitnessed, 422)

#define ZINTRA_BOARD_REASON_ENUMERATOR(name, status) name,
enum class Reason : std::uint8_t { ZINTRA_BOARD_REASONS(ZINTRA_BOARD_REASON_ENUMERATOR) };
#undef ZINTRA_BOARD_REASON_ENUMERATOR

#define ZINTRA_BOARD_REASON_NAME(name, status) #name,
inline constexpr std::array reason_names{ZINTRA_BOARD_REASONS(ZINTRA_BOARD_REASON_NAME)};
#undef ZINTRA_BOARD_REASON_NAME

#define ZINTRA_BOARD_REASON_STATUS(name, status) status,
inline constexpr std::array reason_statuses{ZINTRA_BOARD_REASONS(ZINTRA_BOARD_REASON_STATUS)};
#undef ZINTRA_BOARD_REASON_STATUS

[[nodiscard]] constexpr std::string_view name_of(Reason r) {
  return reason_names[static_cast<std::size_t>(r)];
}
[[nodiscard]] constexpr int status_of(Reason r) {
  return reason_statuses[static_cast<std::size_t>(r)];
}

// A reason with what a person needs to see why.
struct Finding {
  Reason reason = Reason::ok;
  std::string detail;
};

}  // namespace zintra::board
