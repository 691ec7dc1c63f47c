// The small proof of work a new player pays: the board hands out a challenge (its own time and
// a random part), and a sign-in shows a number after which the challenge's SHA-256 starts with
// the asked zero bits. A page pays it in a fraction of a second; a script making accounts pays
// it for each one, as a challenge counts once and only for a while.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zintra::board {

class SignInWork {
 public:
  // bits: the zero bits asked for, 0 to ask nothing; a challenge counts for `life_ms`.
  SignInWork(int bits, std::int64_t life_ms);

  [[nodiscard]] int bits() const { return bits_; }
  [[nodiscard]] std::string challenge(std::int64_t now_ms) const;
  // Empty when the proof holds (and spends the challenge); else what is wrong with it.
  [[nodiscard]] std::string_view check(std::string_view challenge, std::string_view nonce,
                                       std::int64_t now_ms);

 private:
  void forget_expired(std::int64_t now_ms);

  int bits_;
  std::int64_t life_ms_;
  std::mutex mutex_;
  std::unordered_set<std::string> spent_;
  std::deque<std::pair<std::int64_t, std::string>> spent_order_;  // by the challenge's time
};

// Whether the SHA-256 of `text` starts with `bits` zero bits.
[[nodiscard]] bool has_leading_zero_bits(std::string_view text, int bits);

}  // namespace zintra::board
