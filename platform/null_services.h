// Game services, analytics and social facilities that do nothing: what a platform without them
// offers, and the base of those that have only some of them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/social.h"

namespace zintra {

class NullServices : public GameServices, public Analytics, public Social {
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
  void open_url(std::string_view) override {}
  void web_share(std::string_view, std::string_view, std::string_view) override {}
  void rating_prompt(std::string_view, std::string_view, std::string_view,
                     std::string_view) override {}
};

}  // namespace zintra
