// Tweens: timed changes of one property of one entity along an easing curve. Time is real
// seconds, advanced once per frame in the begin-step phase.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/easing.h"
#include "foundation/entity_id.h"

namespace zintra {

class Scene;

// Stale once its screen has closed: plays on it then do nothing.
struct TweenHandle {
  std::uint32_t screen = 0;
  std::uint32_t index = 0;
};

enum class TweenProperty { x, y, alpha, scale, scale_x, scale_y };

enum class TweenPhase { idle, forward, back, stopped, ended };

class Tweens {
 public:
  explicit Tweens(Scene& scene) : scene_(scene) {}

  [[nodiscard]] TweenHandle create(EntityId owner);
  // Sets the property to `from` now; from the next advance it follows the curve to `to`.
  void play(TweenHandle tween, TweenProperty property, double from, double to, double seconds,
            Ease curve);
  // Leaves the property alone for `delay` seconds, then plays as above.
  void play_after(TweenHandle tween, TweenProperty property, double from, double to, double seconds,
                  Ease curve, double delay);
  // Plays to `to`, then back to exactly `from` along the same curve: 2 x seconds in all.
  void bounce(TweenHandle tween, TweenProperty property, double from, double to, double seconds,
              Ease curve);

  void advance(double seconds);
  // Every tween ends with its screen.
  void end_all(std::uint32_t next_screen);

  [[nodiscard]] TweenPhase phase(TweenHandle tween) const;
  // Moving, or waiting to: it will still change its entity.
  [[nodiscard]] bool playing(TweenHandle tween) const;

 private:
  struct Play {
    TweenProperty property = TweenProperty::x;
    double from = 0;
    double to = 0;
    double seconds = 0;
    Ease curve = Ease::EaseLinear;
    bool bounce = false;
  };
  struct Delayed {
    Play play;
    double remaining = 0;
  };
  struct Tween {
    EntityId owner;
    Play play;
    double t = 0;
    TweenPhase phase = TweenPhase::idle;
    std::vector<Delayed> delayed;
    bool listed = false;  // in active_
  };

  Tween* find(TweenHandle tween);
  void start(Tween& tween, const Play& play);
  void advance_delays(Tween& tween, double seconds);
  void advance_play(Tween& tween, double seconds);
  void apply(const Tween& tween, double value);
  void list(Tween& tween);
  [[nodiscard]] static bool busy(const Tween& tween);

  Scene& scene_;
  std::vector<Tween> tweens_;
  // The tweens playing or waiting, in the order they started: most tweens of a long run are
  // stopped, and the frame need not visit them.
  std::vector<std::uint32_t> active_;
  std::uint32_t screen_ = 0;
};

}  // namespace zintra
