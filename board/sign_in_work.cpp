/*
 * Hands out timed random challenges and checks the proofs sent back for them. A check goes from
 * the cheap tests (form, nonce, time) to the hash, and only then takes the lock to spend the
 * challenge. Outstanding challenges are not stored: the time is read back from the text itself,
 * and only spent ones are remembered.
 */
#include "board/sign_in_work.h"

#include <charconv>

#include "board/secrets.h"

namespace zintra::board {
namespace {

// A challenge's random part is thus 32 hex characters.
constexpr std::size_t random_bytes = 16;
// 20 digits are enough for any unsigned 64-bit number.
constexpr std::size_t longest_nonce = 20;
// A challenge from a clock a little ahead of this server's (another server behind the same
// balancer) still counts.
constexpr std::int64_t ahead_ms = 60'000;
// Spent challenges kept at most: past it the oldest go, which only lets an old proof count
// again until its time runs out.
constexpr std::size_t most_spent = 200'000;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool has_leading_zero_bits(std::string_view text, int bits) {
  const std::string digest = sha256_hex(text);
  for (const char c : digest) {
    if (bits <= 0) return true;
    const int value = hex_value(c);
    // Zero bits at the top of one hex digit: 0 has four, 1 has three, 2 and 3 two, 4 to 7 one, the
    // rest none.
    const int zeros = value == 0 ? 4 : value < 2 ? 3 : value < 4 ? 2 : value < 8 ? 1 : 0;
    // With 6 bits asked, the first digit must be 0 and the second at most 3, as only two bits are
    // then left to show.
    if (zeros < std::min(bits, 4)) return false;
    bits -= 4;
  }
  return bits <= 0;
}

SignInWork::SignInWork(int bits, std::int64_t life_ms) : bits_(bits), life_ms_(life_ms) {}

std::string SignInWork::challenge(std::int64_t now_ms) const {
  return std::to_string(now_ms) + "." + random_hex(random_bytes);
}

// The returned views point at string literals, so they outlive the call. A refused proof leaves
// the challenge unspent.
std::string_view SignInWork::check(std::string_view challenge, std::string_view nonce,
                                   std::int64_t now_ms) {
  const std::size_t dot = challenge.find('.');
  std::int64_t issued = 0;
  const char* end = challenge.data() + (dot == std::string_view::npos ? 0 : dot);
  // The number must reach right up to the dot: "12x.…" stops at the x and is refused.
  if (dot == std::string_view::npos || std::from_chars(challenge.data(), end, issued).ptr != end ||
      !is_hex(challenge.substr(dot + 1), 2 * random_bytes)) {
    return "not a challenge of this board";
  }
  if (nonce.empty() || nonce.size() > longest_nonce ||
      nonce.find_first_not_of("0123456789") != std::string_view::npos) {
    return "the nonce must be a whole number";
  }
  if (issued > now_ms + ahead_ms || issued < now_ms - life_ms_) return "the challenge has expired";
  std::string text(challenge);
  text += ':';
  text += nonce;
  if (!has_leading_zero_bits(text, bits_)) return "the proof does not hold";
  // Hashing is done before this, so a slow proof holds up no other sign-in.
  const std::lock_guard lock(mutex_);
  forget_expired(now_ms);
  // Looking up and spending are one insert under the lock: of two equal proofs arriving together,
  // one wins.
  if (!spent_.insert(std::string(challenge)).second) return "the challenge is spent";
  spent_order_.emplace_back(issued, std::string(challenge));
  return {};
}

void SignInWork::forget_expired(std::int64_t now_ms) {
  // An expired challenge can go, as check refuses it by its time before looking here. The size
  // test uses >= because check adds an entry right after.
  while (!spent_order_.empty() &&
         (spent_order_.front().first < now_ms - life_ms_ || spent_order_.size() >= most_spent)) {
    spent_.erase(spent_order_.front().second);
    spent_order_.pop_front();
  }
}

}  // namespace zintra::board
