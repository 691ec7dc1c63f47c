// Game services, analytics and sharing in the browser: the game takes the "every other
// platform" branch here, so there is no leaderboard, no analytics and no Facebook. Web
// addresses open in a new tab, and the rating prompt is an overlay on the page.
#pragma once

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/social.h"
#include "diagnostics/call_recorder.h"

namespace zintra {

class WebServices final : public GameServices, public Analytics, public Social {
 public:
  explicit WebServices(CallRecorder& calls) : calls_(calls) {}

  [[nodiscard]] bool signed_in() override {
    calls_.add("services_status");
    return false;
  }
  void sign_in() override { calls_.add("services_sign_in"); }
  void post_score(std::string_view leaderboard, std::int64_t score) override {
    calls_.add("services_post_score", {leaderboard, score});
  }
  void show_leaderboards() override { calls_.add("services_show_leaderboards"); }

  void start(std::string_view key) override { calls_.add("analytics_start", {key}); }
  void event(std::string_view name, double value) override {
    calls_.add("analytics_event", {name, value});
  }
  void event(std::string_view name, std::string_view value) override {
    calls_.add("analytics_event", {name, value});
  }

  void facebook_start() override { calls_.add("facebook_start"); }
  void facebook_dialog(std::string_view kind, std::span<const DialogField> fields) override;
  void open_url(std::string_view address) override;
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override;

 private:
  CallRecorder& calls_;
};

}  // namespace zintra
