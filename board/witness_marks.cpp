/*
 * Issues signed marks for a run and later picks out the genuine ones. issue and verified share the
 * signature helper, so the text signed must be built and cut in exactly the same way on both
 * sides. A mark that fails a check is skipped, and the rest are still read.
 */
#include "board/witness_marks.h"

#include <charconv>

#include "board/secrets.h"

namespace zintra::board {
namespace {

constexpr std::size_t signature_chars = 12;  // 48 bits: guessed only by asking the server

// The inverse of the cast to char in issue. A new Kind needs a line here too, or its marks are
// dropped even when correctly signed.
std::optional<Witness::Kind> kind_of(std::string_view text) {
  if (text == "p") return Witness::Kind::playing;
  if (text == "h") return Witness::Kind::hidden;
  if (text == "s") return Witness::Kind::shown;
  return std::nullopt;
}

}  // namespace

std::string WitnessMarks::signature(const std::string& signed_part) const {
  return hmac_sha256_hex(key_, signed_part).substr(0, signature_chars);
}

std::string WitnessMarks::issue(const std::string& run_id, std::int64_t server_ms,
                                Witness::Kind kind) const {
  const std::string signed_part =
      run_id + ":" + std::to_string(server_ms) + ":" + static_cast<char>(kind);
  return signed_part + ":" + signature(signed_part);
}

std::vector<Witness> WitnessMarks::verified(const std::string& run_id,
                                            const std::vector<MarkedWitness>& marks) const {
  std::vector<Witness> out;
  for (const MarkedWitness& m : marks) {
    const std::size_t last = m.text.rfind(':');
    // The colon is part of the comparison, so run "r1" does not accept a mark of run "r12".
    if (last == std::string::npos || m.text.compare(0, run_id.size() + 1, run_id + ":") != 0) {
      continue;
    }
    const std::string signed_part = m.text.substr(0, last);
    // Checked before the fields are parsed, so the offsets below work on text in the layout issue
    // signs.
    if (m.text.substr(last + 1) != signature(signed_part)) continue;
    const std::size_t time_end = signed_part.rfind(':');
    // For "r1:5000:p" the time starts at 3 and time_end is 7, giving 7 - 2 - 1 = 4 characters,
    // "5000". The view points into signed_part, which must outlive it.
    const std::string_view time =
        std::string_view(signed_part).substr(run_id.size() + 1, time_end - run_id.size() - 1);
    Witness w;
    // The game time comes from the replay's finding of the mark and is not covered by the
    // signature.
    w.game_us = m.game_us;
    const auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), w.server_ms);
    const std::optional<Witness::Kind> kind = kind_of(signed_part.substr(time_end + 1));
    if (ec != std::errc{} || end != time.data() + time.size() || !kind) continue;
    w.kind = *kind;
    out.push_back(w);
  }
  return out;
}

}  // namespace zintra::board
