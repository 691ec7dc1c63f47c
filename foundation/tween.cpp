/*
 * Moves entity properties along easing curves, one frame at a time. A play reaches its tween
 * through find and takes effect in start, which writes the first value and lists the tween's index
 * in active_; a delayed play is listed at once but started later by advance. Each frame, advance
 * visits just the listed tweens: it ends those whose entity is gone, counts down waits, then steps
 * the curve and writes through apply. A handle pairs a screen number with an index into tweens_,
 * so it goes stale when end_all moves to another screen number.
 */
#include "foundation/tween.h"

#include <utility>

#include "foundation/entity.h"
#include "foundation/scene.h"

namespace zintra {

TweenHandle Tweens::create(EntityId owner) {
  tweens_.push_back(Tween{owner, {}, 0, TweenPhase::idle, {}});
  return TweenHandle{screen_, static_cast<std::uint32_t>(tweens_.size() - 1)};
}

Tweens::Tween* Tweens::find(TweenHandle tween) {
  if (tween.screen != screen_ || tween.index >= tweens_.size()) return nullptr;
  Tween& found = tweens_[tween.index];
  return found.phase == TweenPhase::ended ? nullptr : &found;
}

void Tweens::play(TweenHandle tween, TweenProperty property, double from, double to, double seconds,
                  Ease curve) {
  if (Tween* found = find(tween)) start(*found, Play{property, from, to, seconds, curve, false});
}

void Tweens::play_after(TweenHandle tween, TweenProperty property, double from, double to,
                        double seconds, Ease curve, double delay) {
  if (Tween* found = find(tween)) {
    found->delayed.push_back(Delayed{Play{property, from, to, seconds, curve, false}, delay});
    list(*found);
  }
}

void Tweens::bounce(TweenHandle tween, TweenProperty property, double from, double to,
                    double seconds, Ease curve) {
  if (Tween* found = find(tween)) start(*found, Play{property, from, to, seconds, curve, true});
}

void Tweens::start(Tween& tween, const Play& play) {
  tween.play = play;
  tween.t = 0;
  tween.phase = TweenPhase::forward;
  list(tween);
  apply(tween, play.from);
}

void Tweens::list(Tween& tween) {
  // An index listed twice would advance its tween twice a frame. The flag also keeps advance's
  // loop valid: a delayed play started inside it belongs to a tween already listed, so active_
  // doesn't grow mid-loop.
  if (tween.listed) return;
  tween.listed = true;
  active_.push_back(static_cast<std::uint32_t>(&tween - tweens_.data()));
}

bool Tweens::busy(const Tween& tween) {
  const bool moving = tween.phase == TweenPhase::forward || tween.phase == TweenPhase::back;
  return moving || !tween.delayed.empty();
}

void Tweens::advance(double seconds) {
  for (const std::uint32_t index : active_) {
    Tween& tween = tweens_[index];
    if (scene_.find(tween.owner) == nullptr) {
      tween.phase = TweenPhase::ended;
      tween.delayed.clear();
      continue;
    }
    advance_delays(tween, seconds);
    advance_play(tween, seconds);
  }
  // Waits until the loop is over, as erasing inside it would invalidate its iterators. Clearing
  // listed lets the next play list a stopped tween again.
  std::erase_if(active_, [this](std::uint32_t index) {
    Tween& tween = tweens_[index];
    tween.listed = busy(tween);
    return !tween.listed;
  });
}

void Tweens::advance_delays(Tween& tween, double seconds) {
  for (std::size_t i = 0; i < tween.delayed.size();) {
    Delayed& waiting = tween.delayed[i];
    waiting.remaining -= seconds;
    if (waiting.remaining <= 0) {
      // Copied first, since erase overwrites or destroys the element. The next wait then slides
      // into place i, so i stays; if two run out in one frame, the later one in the list replaces
      // the earlier.
      const Play play = waiting.play;
      tween.delayed.erase(tween.delayed.begin() + static_cast<std::ptrdiff_t>(i));
      start(tween, play);
    } else {
      ++i;
    }
  }
}

// With play.seconds 1 and frames of 0.4, t goes 0.4, 0.8, then 1.2, which writes exactly play.to.
// A bounce resets t to 1 and counts 0.6, 0.2, -0.2, ending exactly on play.from.
void Tweens::advance_play(Tween& tween, double seconds) {
  const Play& play = tween.play;
  if (tween.phase == TweenPhase::forward) {
    tween.t += seconds;
    if (tween.t < play.seconds) {
      apply(tween, ease(play.curve, tween.t, play.from, play.to - play.from, play.seconds));
      return;
    }
    apply(tween, play.to);
    // The return leg starts from the turning point, so it lasts exactly as long as the first.
    tween.t = play.seconds;
    tween.phase = play.bounce ? TweenPhase::back : TweenPhase::stopped;
  } else if (tween.phase == TweenPhase::back) {
    tween.t -= seconds;
    if (tween.t > 0) {
      apply(tween, ease(play.curve, tween.t, play.from, play.to - play.from, play.seconds));
      return;
    }
    apply(tween, play.from);
    tween.phase = TweenPhase::stopped;
  }
}

void Tweens::apply(const Tween& tween, double value) {
  Entity* entity = scene_.find(tween.owner);
  if (entity == nullptr) return;
  switch (tween.play.property) {
    case TweenProperty::x:
      entity->x = value;
      break;
    case TweenProperty::y:
      entity->y = value;
      break;
    case TweenProperty::alpha:
      entity->alpha = value;
      break;
    case TweenProperty::scale:
      entity->scale_x = value;
      entity->scale_y = value;
      break;
    case TweenProperty::scale_x:
      entity->scale_x = value;
      break;
    case TweenProperty::scale_y:
      entity->scale_y = value;
      break;
  }
}

void Tweens::end_all(std::uint32_t next_screen) {
  // Indices restart at 0 for the next screen, so next_screen must differ from the current number,
  // or an old handle would name a new tween.
  tweens_.clear();
  active_.clear();
  screen_ = next_screen;
}

TweenPhase Tweens::phase(TweenHandle tween) const {
  if (tween.screen != screen_ || tween.index >= tweens_.size()) return TweenPhase::ended;
  return tweens_[tween.index].phase;
}

bool Tweens::playing(TweenHandle tween) const {
  if (tween.screen != screen_ || tween.index >= tweens_.size()) return false;
  const Tween& found = tweens_[tween.index];
  return found.phase != TweenPhase::ended && busy(found);
}

}  // namespace zintra
