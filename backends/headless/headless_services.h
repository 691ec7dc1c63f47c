// Game services, analytics and social facilities that record every call. The sign-in status
// is whatever the test sets; a sign-in request does not change it.
#pragma once

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "diagnostics/call_log.h"
#include "platform/social.h"

namespace zintra {

class HeadlessServices final : public GameServices, public Analytics, public Social {
 public:
  explicit HeadlessServices(CallLog& log) : log_(log) {}

  [[nodiscard]] bool signed_in() override {
    log_.add("services_status");
    return signed_in_;
  }
  void sign_in() override { log_.add("services_sign_in"); }
  void post_score(std::string_view leaderboard, std::int64_t score) override {
    log_.add("services_post_score", {leaderboard, score});
  }
  void show_leaderboards() override { log_.add("services_show_leaderboards"); }

  void start(std::string_view key) override { log_.add("analytics_start", {key}); }
  void event(std::string_view name, double value) override {
    log_.add("analytics_event", {name, value});
  }
  void event(std::string_view name, std::string_view value) override {
    log_.add("analytics_event", {name, value});
  }

  void facebook_start() override { log_.add("facebook_start"); }
  void facebook_dialog(std::string_view kind, std::span<const DialogField> fields) override;
  void open_url(std::string_view address) override { log_.add("open_url", {address}); }
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override {
    log_.add("rating_prompt", {message, accept, decline, address});
  }

  void set_signed_in(bool on) { signed_in_ = on; }

 private:
  CallLog& log_;
  bool signed_in_ = false;
};

}  // namespace zintra
