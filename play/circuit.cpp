/*
 * Takes a circuit from target to spent trail. Step looks for overlap with the first Player; a
 * catch starts the scroll tweens and sets alarms that charge the circuit, score it and copy its
 * colour to the game state. Charging starts a timer in step, whose alarm spawns the next Circuit
 * and gives this one a small sprite, after which it can settle. hasCharged and give_score latch at
 * 1, so a circuit charges and scores once.
 */
#include "play/circuit.h"

#include <cmath>
#include "content/asset_names.h"

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/launch_point.h"
#include "content/sound.h"
#include "play/player.h"
#include "play/spawner.h"

namespace zintra {
namespace {

constexpr double size_factors[] = {0.7, 0.8, 0.9, 1, 1.1, 1.2};

int random_colour(Random& random, double current_color) {
  const int current = static_cast<int>(current_color);
  if (current < 1 || current > colour_count) return random.below(colour_count) + 1;
  // One of the seven others: never the colour the spark has now.
  const int pick = random.below(colour_count - 1) + 1;
  // Picks from the current colour upward shift by one, which skips it and keeps the odds even:
  // with current 3, picks 1 and 2 stay and 3 to 7 become 4 to 8.
  return pick >= current ? pick + 1 : pick;
}

CircuitKind random_kind(Random& random) {
  // Rolls 0 to 5 give plain, 6 to 8 fast and 9 slow: odds of 60, 30 and 10 percent.
  const int roll = random.below(10);
  if (roll < 6) return CircuitKind::plain;
  if (roll < 9) return CircuitKind::fast;
  return CircuitKind::slow;
}

double aim_speed_for(double powerup) {
  if (powerup == 1) return 5;
  if (powerup == 2) return 3;
  return 4;
}

}  // namespace

void Circuit::create(GameContext& context) {
  hasCharged = give_score = spawn_timer = spawn_timer_start = 0;
  circuit_scale_x = context.tweens.create(id());
  circuit_scale_y = context.tweens.create(id());
  scale_choose = size_factors[context.random.below(6)];
  scale_x = scale_y = 0;
  context.tweens.play(circuit_scale_x, TweenProperty::scale_x, 0, scale_choose, 1,
                      Ease::EaseOutBack2);
  context.tweens.play(circuit_scale_y, TweenProperty::scale_y, 0, scale_choose, 1,
                      Ease::EaseOutBack2);
  const int colour = random_colour(context.random, context.game_state.current_color);
  sprite = circuit_sprite(colour, random_kind(context.random));
  depth = -1000;
}

void Circuit::step(GameContext& context) {
  Player* spark = context.scene.first<Player>();
  const bool touching = spark != nullptr && context.collision.overlaps(*this, *spark);
  // hasCharged turns 1 only in charge, so a circuit that has been charged is not caught again
  // while the spark rests on it.
  if (touching && hasCharged == 0) catch_spark(context, *spark);
  if (spawn_timer_start == 1) {
    spawn_timer += context.game_state.delta;
    // With delta 1 the alarm is set on the 30th step of the timer; spawn then stops and clears it.
    if (spawn_timer >= 30) set_alarm(spawn_alarm, 1);
  }
  if (touching) {
    // A sprite without a kind leaves the powerup, and so the aim speed, as the last circuit set
    // it.
    if (const auto circuit_kind = kind_of(static_cast<Sprite>(*sprite))) {
      context.game_state.powerup = static_cast<double>(*circuit_kind);
    }
    context.game_state.aim_speed = aim_speed_for(context.game_state.powerup);
  }
  depth = hasCharged == 0 ? -1000 : 0;
  // The small sprite is shown at its own size, not at the 0.32 that charge shrinks the large one
  // to.
  if (is_small(static_cast<Sprite>(*sprite))) scale_x = scale_y = 1;
  x = std::floor(x);
  y = std::floor(y);
  if (!touching && spent_and_still(context)) context.settle(*this);
}

// From here on its step changes nothing until the spark touches it, and the spark wakes it
// then: a long run's trail costs nothing in the frames it is not seen.
bool Circuit::spent_and_still(GameContext& context) const {
  return hasCharged == 1 && spawn_timer_start == 0 && is_small(static_cast<Sprite>(*sprite)) &&
         !alarms_pending() && !context.tweens.playing(circuit_scale_x) &&
         !context.tweens.playing(circuit_scale_y);
}

void Circuit::catch_spark(GameContext& context, Entity& spark) {
  context.tweens.play(context.game_state.scroll_player_x, TweenProperty::x, spark.x, x, 0.75,
                      Ease::EaseOutBack);
  context.tweens.play(context.game_state.scroll_player_y, TweenProperty::y, spark.y, y, 0.75,
                      Ease::EaseOutBack);
  set_alarm(charge_alarm, 1);
  set_alarm(score_alarm, 1);
  set_alarm(colour_alarm, 1);
}

void Circuit::alarm(GameContext& context, int index) {
  switch (index) {
    case charge_alarm:
      charge(context);
      break;
    case score_alarm:
      score(context);
      break;
    case colour_alarm:
      context.game_state.current_color = colour();
      break;
    case spawn_alarm:
      spawn(context);
      break;
    default:
      break;
  }
}

void Circuit::charge(GameContext& context) {
  // Ahead of the guard, so a repeated charge still brings the spark to rest but leaves the launch
  // point, timer and turning direction alone.
  context.game_state.move = 0;
  if (hasCharged != 0) return;
  context.launch_point.clear();
  context.launch_point.add(Point{x, y});
  hasCharged = 1;
  context.tweens.play(circuit_scale_x, TweenProperty::scale_x, scale_x, 0.32, 0.6,
                      Ease::EaseOutBack2);
  context.tweens.play(circuit_scale_y, TweenProperty::scale_y, scale_y, 0.32, 0.6,
                      Ease::EaseOutBack2);
  spawn_timer_start = 1;
  context.game_state.angle_dir = context.random.below(2);
}

void Circuit::score(GameContext& context) {
  if (give_score != 0) return;
  give_score = 1;
  context.game_state.points += 1;
  if (context.game_state.sound_ok == 1) {
    context.platform.audio.stop(sound_id(Sound::player_launch));
    play_sound(context, Sound::player_land);
  }
}

void Circuit::spawn(GameContext& context) {
  spawn_timer_start = 0;
  spawn_timer = 0;
  const Spawner* at = context.scene.first<Spawner>();
  // Without a Spawner the next circuit appears on top of this one.
  const Point place = at ? Point{at->x, at->y} : Point{x, y};
  const int own_colour = colour();
  // The new circuit picks a colour other than current_color, so it differs from this one only
  // because the colour alarm was set well before.
  context.create<Circuit>(place.x, place.y);
  sprite = small_sprite(own_colour);
}

void Circuit::draw(GameContext& context) {
  context.painter.self(*this);
}

void Circuit::fields(std::vector<Field>& out) const {
  out.push_back({"hasCharged", hasCharged});
  out.push_back({"give_score", give_score});
  out.push_back({"spawn_timer_start", spawn_timer_start});
  out.push_back({"spawn_timer", spawn_timer});
  out.push_back({"scale_choose", scale_choose});
  out.push_back({"colour", static_cast<double>(colour())});
}

}  // namespace zintra
