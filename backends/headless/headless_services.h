// Game services, analytics and social facilities that do nothing. The sign-in status is
// whatever the test sets; a sign-in request does not change it.
#pragma once

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/social.h"

namespace zintra {

class HeadlessServices final : public GameServices, public Analytics, public Social {
 public:
  [[nodiscard]] bool signed_in() override { return signed_in_; }
  void sign_in() override {}
  void post_score(std::string_view, std::int64_t) override {}
  void show_leaderboards() override {}

  void start(std::string_view) override {}
  void event(std::string_view, double) override {}
  void event(std::string_view, std::string_view) override {}

  void facebook_start() override {}
  void facebook_dialog(std::string_view, std::span<const DialogField>) override {}
  void open_url(std::string_view) override {}
  void web_share(std::string_view, std::string_view, std::string_view) override {}
  void rating_prompt(std::string_view, std::string_view, std::string_view,
                     std::string_view) override {}

  void set_signed_in(bool on) { signed_in_ = on; }

 private:
  bool signed_in_ = false;
};

}  // namespace zintra
