// Game services, analytics and social facilities on the desktop: there are no leaderboards,
// no analytics and no Facebook here, so those calls do nothing (the game makes no share calls
// on the desktop anyway). The rating prompt is real: it shows the desktop's own overlay.
#pragma once

#include "backends/sdl/rating_prompt_overlay.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/social.h"

namespace zintra {

class DesktopServices final : public GameServices, public Analytics, public Social {
 public:
  explicit DesktopServices(RatingPromptOverlay& prompt) : prompt_(prompt) {}

  [[nodiscard]] bool signed_in() override { return false; }
  void sign_in() override {}
  void post_score(std::string_view /*leaderboard*/, std::int64_t /*score*/) override {}
  void show_leaderboards() override {}

  void start(std::string_view /*key*/) override {}
  void event(std::string_view /*name*/, double /*value*/) override {}
  void event(std::string_view /*name*/, std::string_view /*value*/) override {}

  void facebook_start() override {}
  void facebook_dialog(std::string_view /*kind*/,
                       std::span<const DialogField> /*fields*/) override {}
  void open_url(std::string_view /*address*/) override {}
  void web_share(std::string_view /*text*/, std::string_view /*link*/,
                 std::string_view /*address*/) override {}
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override {
    prompt_.show(message, accept, decline, address);
  }

 private:
  RatingPromptOverlay& prompt_;
};

}  // namespace zintra
