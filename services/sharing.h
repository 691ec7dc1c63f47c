// Sharing the best score and the store rating prompt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace zintra {

struct GameContext;
struct Deployment;

void start_facebook(GameContext& context);
void facebook_share(GameContext& context);
void twitter_share(GameContext& context);
void rating_prompt(GameContext& context);

// The tweet's text for the platform and score, before encoding.
[[nodiscard]] std::string tweet_text(PlatformKind kind, std::int64_t score,
                                     const Deployment& deployment);
// The browser's tweet when it knows the web game's address: the text names that address.
[[nodiscard]] std::string web_tweet_text(std::int64_t score, std::string_view address);
// Spaces as '+', '#' as "%23", '&' as "%26"; everything else as it stands.
[[nodiscard]] std::string encode_query_value(const std::string& text);
// Every byte but letters, digits and "-._~" as %XX: an address carried whole inside a query
// value.
[[nodiscard]] std::string encode_component(std::string_view text);

}  // namespace zintra
