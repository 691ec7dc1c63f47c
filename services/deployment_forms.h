// The forms a deployment setting's value may take. Each check gives an empty text when the
// value fits, or says what is wrong with it.
#pragma once

#include <string_view>

namespace zintra {

[[nodiscard]] std::string_view analytics_key_problem(std::string_view value);
[[nodiscard]] std::string_view android_leaderboard_problem(std::string_view value);
[[nodiscard]] std::string_view reverse_domain_problem(std::string_view value);

// An https:// address with a host, made only of the characters an address may hold.
[[nodiscard]] std::string_view address_problem(std::string_view value);
// A plain address that the tweet's query value carries unchanged.
[[nodiscard]] std::string_view short_link_problem(std::string_view value);
[[nodiscard]] std::string_view tweet_intent_problem(std::string_view value);
// The board server's address: https://, or http:// to a loopback host (a server on this
// machine, where nothing travels between machines); no query or fragment.
[[nodiscard]] std::string_view board_address_problem(std::string_view value);
// The browser game's address, quoted in its share texts: the board's forms, and plain as a
// short link.
[[nodiscard]] std::string_view web_game_address_problem(std::string_view value);
// A web share page the game adds its own query to.
[[nodiscard]] std::string_view web_share_problem(std::string_view value);

}  // namespace zintra
