#include "services/sharing.h"

#include <string_view>
#include <vector>

#include "game/game_context.h"
#include "game/game_state.h"
#include "services/deployment.h"
#include "services/whole_score.h"

namespace zintra {
namespace {

bool is_phone(PlatformKind kind) {
  return kind == PlatformKind::android || kind == PlatformKind::ios;
}

std::string shared_score(const GameState& state) {
  return score_digits(whole_score(state.best_score_social));
}

std::vector<DialogField> facebook_fields(const std::string& score, const Deployment& deployment) {
  return {
      {"picture", deployment.share_picture_address},
      {"link", deployment.share_link_address},
      {"name", "Zintra"},
      {"caption", "Quenby"},
      {"description", "My Highscore on Zintra is " + score +
                          "! Think You Can Do Better? Get It Free on the App Store " +
                          deployment.app_store_short_link + " & Google Play " +
                          deployment.google_play_short_link},
  };
}

}  // namespace

void start_facebook(GameContext& context) {
  context.platform.social.facebook_start();
}

void facebook_share(GameContext& context) {
  if (!is_phone(context.os())) return;
  // The dialog copies the fields, so they go when this returns.
  const std::vector<DialogField> fields =
      facebook_fields(shared_score(context.game_state), context.deployment);
  context.platform.analytics.event("Facebook", std::string_view{"1"});
  context.platform.social.facebook_dialog("feed", fields);
}

void twitter_share(GameContext& context) {
  if (!is_phone(context.os())) return;
  const std::string text = tweet_text(
      context.os(), whole_score(context.game_state.best_score_social), context.deployment);
  // The text is our own words, digits and the two short links, which the deployment file holds
  // to plain addresses without '?', '#', '+', '%' or spaces: after this encoding the whole text
  // stays inside the one "text" value and no other part of the address can change.
  context.platform.social.open_url(context.deployment.tweet_intent_address +
                                   "?text=" + encode_query_value(text));
  context.platform.analytics.event("Twitter", std::string_view{"1"});
}

void rating_prompt(GameContext& context) {
  const Deployment& deployment = context.deployment;
  context.platform.social.rating_prompt(
      "Having fun? Leave a rating on the store!", "Sure", "Not Now",
      context.os() == PlatformKind::android ? deployment.store_page_android
                                            : deployment.store_page_ios);
}

std::string tweet_text(PlatformKind kind, std::int64_t score, const Deployment& deployment) {
  // Android's tweet tags the game as a hashtag; elsewhere it is a plain word.
  const std::string_view opening =
      kind == PlatformKind::android ? "My Highscore on #Zintra Is " : "My Highscore on Zintra Is ";
  return std::string(opening) + score_digits(score) + "! Get It Free On The App Store " +
         deployment.app_store_short_link + " & Google Play " + deployment.google_play_short_link;
}

std::string encode_query_value(const std::string& text) {
  std::string encoded;
  encoded.reserve(text.size() + 16);
  for (const char c : text) {
    switch (c) {
      case ' ':
        encoded += '+';
        break;
      case '#':
        encoded += "%23";
        break;
      case '&':
        encoded += "%26";
        break;
      default:
        encoded += c;
    }
  }
  return encoded;
}

}  // namespace zintra
