// Per-deployment settings: leaderboard identifiers, analytics keys, share addresses and store
// pages. Read at start from the deployment file in assets/, never written into the code.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace zintra {

struct Deployment {
  std::string leaderboard_id_android;
  std::string leaderboard_id_ios;
  std::string analytics_key_android;
  std::string analytics_key_ios;
  std::string share_picture_address;
  std::string share_link_address;
  std::string app_store_short_link;
  std::string google_play_short_link;
  std::string tweet_intent_address;
  std::string facebook_share_address;
  std::string store_page_android;
  std::string store_page_ios;
  // Optional: the leaderboard server the browser build signs in to. Empty when the file names
  // none, and then every platform goes without it.
  std::string leaderboard_server;
  // Optional: where the Windows installer's entry in "Apps & features" sends a player for help
  // and for more about the game. The game itself never opens them.
  std::string help_address;
  std::string about_address;
  // The browser game's own address, which its shares name; optional. The page supplies its own
  // address when the file names none.
  std::string web_game_address;
};

// "key = value" lines under a [deployment] section; '#' and ';' start comments. The error names
// the line or the setting and what is wrong.
[[nodiscard]] Result<Deployment> parse_deployment(std::string_view text);

}  // namespace zintra
