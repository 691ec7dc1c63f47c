// Game services that record every call into a call log, then pass it to the services they wrap.
#pragma once

#include "diagnostics/call_log.h"
#include "platform/game_services.h"

namespace zintra {

class RecordingGameServices final : public GameServices {
 public:
  RecordingGameServices(GameServices& inner, CallLog& log) : inner_(inner), log_(log) {}

  [[nodiscard]] bool signed_in() override {
    log_.add("services_status");
    return inner_.signed_in();
  }
  void sign_in() override {
    log_.add("services_sign_in");
    inner_.sign_in();
  }
  void post_score(std::string_view leaderboard, std::int64_t score) override {
    log_.add("services_post_score", {leaderboard, score});
    inner_.post_score(leaderboard, score);
  }
  void show_leaderboards() override {
    log_.add("services_show_leaderboards");
    inner_.show_leaderboards();
  }

 private:
  GameServices& inner_;
  CallLog& log_;
};

}  // namespace zintra
