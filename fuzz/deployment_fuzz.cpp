// The deployment reader: a file it accepts gives every setting in a form its check allows, with
// no blank at either end and no control character, and writing those settings out again reads
// back to the same deployment; a file it refuses gets a message.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/property.h"
#include "services/deployment.h"

namespace zintra::fuzz {
namespace {

struct Field {
  const char* key;
  std::string Deployment::*value;
};

// Grows with Deployment: a new setting must be listed here too.
static_assert(sizeof(Deployment) == 16 * sizeof(std::string));
constexpr std::array<Field, 14> fields = {{
    {"leaderboard_id_android", &Deployment::leaderboard_id_android},
    {"leaderboard_id_ios", &Deployment::leaderboard_id_ios},
    {"analytics_key_android", &Deployment::analytics_key_android},
    {"analytics_key_ios", &Deployment::analytics_key_ios},
    {"share_picture_address", &Deployment::share_picture_address},
    {"share_link_address", &Deployment::share_link_address},
    {"app_store_short_link", &Deployment::app_store_short_link},
    {"google_play_short_link", &Deployment::google_play_short_link},
    {"tweet_intent_address", &Deployment::tweet_intent_address},
    {"facebook_share_address", &Deployment::facebook_share_address},
    {"store_page_android", &Deployment::store_page_android},
    {"store_page_ios", &Deployment::store_page_ios},
    {"leaderboard_server", &Deployment::leaderboard_server},
    {"web_game_address", &Deployment::web_game_address},
}};

// The settings a file may leave out, and then they read as empty.
bool is_optional(const Field& field) {
  return field.value == &Deployment::leaderboard_server ||
         field.value == &Deployment::web_game_address;
}

bool is_clean(std::string_view value) {
  if (value.empty() || value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
      value.back() == '\t') {
    return false;
  }
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

void check(std::string_view text) {
  const Result<Deployment> read = parse_deployment(text);
  if (!read) {
    require(!read.error().empty(), "a refused file gets a message");
    return;
  }
  std::string written = "[deployment]\n";
  for (const Field& field : fields) {
    const std::string& value = (*read).*field.value;
    if (value.empty() && is_optional(field)) continue;
    require(is_clean(value), "an accepted setting has no blank at an end and no control byte");
    written.append(field.key).append(" = ").append(value).append("\n");
  }
  const Result<Deployment> again = parse_deployment(written);
  require(again.ok(), "the accepted settings, written out, are accepted");
  for (const Field& field : fields) {
    require((*again).*field.value == (*read).*field.value,
            "the accepted settings, written out, read back the same");
  }
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zintra::fuzz::check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
