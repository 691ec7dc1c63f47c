// A back end's platform with every answer it gives the game passed through a filter first: a
// recording notes them, a replay puts the recorded ones in their place. Every call still
// reaches the back end, so its own records stay as they would be.
#pragma once

#include "diagnostics/platform_answer.h"
#include "platform/platform.h"

namespace zintra {

// The one point where an answer can be noted or replaced. An implementation sees answers one at a
// time, in the order the game asks, and should return the kind it was given, with the fields that
// kind uses filled in.
class AnswerFilter {
 public:
  virtual ~AnswerFilter() = default;
  // The back end's answer in; what the game is given out.
  [[nodiscard]] virtual PlatformAnswer pass(PlatformAnswer from_back_end) = 0;
};

// Holds references to the back end's parts and to the filter, so both must outlive it. The game is
// handed platform() instead of the back end's platform and needs no other change.
class AnsweringPlatform {
 public:
  AnsweringPlatform(Platform& inner, AnswerFilter& filter);
  // A copied platform_ would still refer to the wrappers inside the original object.
  AnsweringPlatform(const AnsweringPlatform&) = delete;
  AnsweringPlatform& operator=(const AnsweringPlatform&) = delete;

  // Valid only while this object lives, as its wrapped parts are members here.
  [[nodiscard]] Platform& platform() { return platform_; }

 private:
  // Only the two calls that return something go through the filter. The others are orders with no
  // answer to record, so they are forwarded as they are.
  class AnsweringDisplay final : public Display {
   public:
    AnsweringDisplay(Display& inner, AnswerFilter& filter) : inner_(inner), filter_(filter) {}
    void request_window_size(int width, int height) override {
      inner_.request_window_size(width, height);
    }
    [[nodiscard]] Size output_size() override;
    [[nodiscard]] int multisampling_levels() override;
    void reset(int antialias, bool vsync) override { inner_.reset(antialias, vsync); }
    void set_power_saving(bool on) override { inner_.set_power_saving(on); }
    void set_double_tap_translation(bool on) override { inner_.set_double_tap_translation(on); }

   private:
    Display& inner_;
    AnswerFilter& filter_;
  };

  // Signing in is forwarded unfiltered; its effect reaches the game through later signed_in
  // answers, which are filtered.
  class AnsweringServices final : public GameServices {
   public:
    AnsweringServices(GameServices& inner, AnswerFilter& filter) : inner_(inner), filter_(filter) {}
    [[nodiscard]] bool signed_in() override;
    void sign_in() override { inner_.sign_in(); }
    void post_score(std::string_view leaderboard, std::int64_t score) override {
      inner_.post_score(leaderboard, score);
    }
    void show_leaderboards() override { inner_.show_leaderboards(); }

   private:
    GameServices& inner_;
    AnswerFilter& filter_;
  };

  // Whether a sound still plays depends on the device's timing, so is_playing is filtered while
  // playing and stopping go straight through.
  class AnsweringAudio final : public Audio {
   public:
    AnsweringAudio(Audio& inner, AnswerFilter& filter) : inner_(inner), filter_(filter) {}
    void play(SoundId sound, bool looped, int priority) override {
      inner_.play(sound, looped, priority);
    }
    [[nodiscard]] bool is_playing(SoundId sound) override;
    void set_gain(SoundId sound, double gain, int milliseconds) override {
      inner_.set_gain(sound, gain, milliseconds);
    }
    void stop(SoundId sound) override { inner_.stop(sound); }
    void stop_all() override { inner_.stop_all(); }

   private:
    Audio& inner_;
    AnswerFilter& filter_;
  };

  // Both calls return a result the game can act on, so neither is simply forwarded.
  class AnsweringStorage final : public Storage {
   public:
    AnsweringStorage(Storage& inner, AnswerFilter& filter) : inner_(inner), filter_(filter) {}
    [[nodiscard]] StorageRead read(std::string_view name) override;
    [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

   private:
    Storage& inner_;
    AnswerFilter& filter_;
  };

  // With the seed filtered, a replay can give the game the same random start as the recorded
  // session.
  class AnsweringRandom final : public RandomSource {
   public:
    AnsweringRandom(RandomSource& inner, AnswerFilter& filter) : inner_(inner), filter_(filter) {}
    [[nodiscard]] std::uint64_t seed() override;

   private:
    RandomSource& inner_;
    AnswerFilter& filter_;
  };

  // Members are built in the order they are declared, so the wrappers must stay above platform_,
  // which is built from them.
  AnsweringDisplay display_;
  AnsweringServices services_;
  AnsweringAudio audio_;
  AnsweringStorage storage_;
  AnsweringRandom random_;
  Platform platform_;
};

}  // namespace zintra
