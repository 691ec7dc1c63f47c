// Game services, analytics and sharing in the browser: the game takes the "every other
// platform" branch here, so there is no leaderboard, no analytics and no Facebook app. Shares
// go to the browser's share sheet or the sites' share pages, web addresses open in a new tab,
// and the rating prompt is an overlay on the page.
#pragma once

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/social.h"

namespace zintra {

class WebServices final : public GameServices, public Analytics, public Social {
 public:
  [[nodiscard]] bool signed_in() override { return false; }
  void sign_in() override {}
  void post_score(std::string_view, std::int64_t) override {}
  void show_leaderboards() override {}

  void start(std::string_view) override {}
  void event(std::string_view, double) override {}
  void event(std::string_view, std::string_view) override {}

  void facebook_start() override {}
  void facebook_dialog(std::string_view, std::span<const DialogField>) override {}
  void open_url(std::string_view address) override;
  void web_share(std::string_view text, std::string_view link, std::string_view address) override;
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override;
};

}  // namespace zintra
