#include "services/sharing.h"

#include <string_view>
#include <vector>

#include "content/game_context.h"
#include "content/game_state.h"
#include "services/deployment.h"
#include "services/whole_score.h"

namespace zintra {
namespace {

// Phones hand shares to the Facebook and Twitter apps; the browser opens their web share pages
// with the same texts; other platforms do not share.
enum class ShareRoute { none, phone, web };

ShareRoute share_route(const GameContext& context) {
  if (context.os() == PlatformKind::android || context.os() == PlatformKind::ios)
    return ShareRoute::phone;
  return context.platform.shares_on_web ? ShareRoute::web : ShareRoute::none;
}

std::string shared_score(const GameState& state) {
  return score_digits(whole_score(state.best_score_social));
}

// Where the share says the game is: the browser game's own address when it has one, else the
// two stores.
bool names_web_game(ShareRoute route, const Deployment& deployment) {
  return route == ShareRoute::web && !deployment.web_game_address.empty();
}

std::string facebook_description(const std::string& score, ShareRoute route,
                                 const Deployment& deployment) {
  const std::string opening = "My Highscore on Zintra is " + score + "! Think You Can Do Better? ";
  if (names_web_game(route, deployment))
    return opening + "Play It Free at " + deployment.web_game_address;
  return opening + "Get It Free on the App Store " + deployment.app_store_short_link +
         " & Google Play " + deployment.google_play_short_link;
}

std::vector<DialogField> facebook_fields(const std::string& description,
                                         const Deployment& deployment) {
  return {
      {"picture", deployment.share_picture_address},
      {"link", deployment.share_link_address},
      {"name", "Zintra"},
      {"caption", "Quenby"},
      {"description", description},
  };
}

std::string tweet_address(const std::string& text, const Deployment& deployment) {
  // The text is our own words, digits and the short links or the web game's address, which the
  // deployment file holds to plain addresses without '?', '#', '+', '%' or spaces: after this
  // encoding the whole text stays inside the one "text" value and no other part of the address
  // can change.
  return deployment.tweet_intent_address + "?text=" + encode_query_value(text);
}

}  // namespace

void start_facebook(GameContext& context) {
  context.platform.social.facebook_start();
}

void facebook_share(GameContext& context) {
  const ShareRoute route = share_route(context);
  if (route == ShareRoute::none) return;
  const Deployment& deployment = context.deployment;
  const std::string description =
      facebook_description(shared_score(context.game_state), route, deployment);
  context.platform.analytics.event("Facebook", std::string_view{"1"});
  if (route == ShareRoute::phone) {
    // The dialog copies the fields, so they go when this returns.
    context.platform.social.facebook_dialog("feed", facebook_fields(description, deployment));
  } else {
    const std::string& link = names_web_game(route, deployment) ? deployment.web_game_address
                                                                : deployment.share_link_address;
    context.platform.social.web_share(
        description, link, deployment.facebook_share_address + "?u=" + encode_component(link));
  }
}

void twitter_share(GameContext& context) {
  const ShareRoute route = share_route(context);
  if (route == ShareRoute::none) return;
  // The browser has no app to tag for, so it tweets as iOS does, naming the game plainly.
  const PlatformKind voice = route == ShareRoute::phone ? context.os() : PlatformKind::ios;
  const std::int64_t score = whole_score(context.game_state.best_score_social);
  const std::string text = names_web_game(route, context.deployment)
                               ? web_tweet_text(score, context.deployment.web_game_address)
                               : tweet_text(voice, score, context.deployment);
  const std::string address = tweet_address(text, context.deployment);
  if (route == ShareRoute::phone) {
    context.platform.social.open_url(address);
  } else {
    context.platform.social.web_share(text, {}, address);
  }
  context.platform.analytics.event("Twitter", std::string_view{"1"});
}

void rating_prompt(GameContext& context) {
  const Deployment& deployment = context.deployment;
  const PlatformKind store = context.platform.store.value_or(context.os());
  context.platform.social.rating_prompt(
      "Having fun? Leave a rating on the store!", "Sure", "Not Now",
      store == PlatformKind::android ? deployment.store_page_android : deployment.store_page_ios);
}

std::string tweet_text(PlatformKind kind, std::int64_t score, const Deployment& deployment) {
  // Android's tweet tags the game as a hashtag; elsewhere it is a plain word.
  const std::string_view opening =
      kind == PlatformKind::android ? "My Highscore on #Zintra Is " : "My Highscore on Zintra Is ";
  return std::string(opening) + score_digits(score) + "! Get It Free On The App Store " +
         deployment.app_store_short_link + " & Google Play " + deployment.google_play_short_link;
}

std::string web_tweet_text(std::int64_t score, std::string_view address) {
  return "My Highscore on Zintra Is " + score_digits(score) + "! Play It Free At " +
         std::string(address);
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

std::string encode_component(std::string_view text) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += hex[byte >> 4];
      encoded += hex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace zintra
