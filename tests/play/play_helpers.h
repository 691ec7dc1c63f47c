// Shorthands for play-field tests: aiming the arrow and launching.
#pragma once

#include <cmath>
#include <numbers>

#include "play/angle.h"
#include "play/circuit.h"
#include "play/player.h"
#include "tests/support/game_session.h"

namespace zintra::test {

// Points the resting arrow straight at a world point.
inline void aim_at(GameSession& game, double x, double y) {
  const Player& spark = *game.first<Player>();
  const double heading = std::atan2(-(y - spark.y), x - spark.x) * 180 / std::numbers::pi;
  game.first<Angle>()->angle = heading - 90;
}

// The circuit that has not caught the spark yet.
inline Circuit* waiting_circuit(GameSession& game) {
  for (Circuit* circuit : game.all<Circuit>()) {
    if (circuit->hasCharged == 0) return circuit;
  }
  return nullptr;
}

// Aims at the waiting circuit and presses; the press is taken in the next frame.
inline void launch_at_waiting_circuit(GameSession& game) {
  const Circuit& target = *waiting_circuit(game);
  aim_at(game, target.x, target.y);
  game.session.press_anywhere();
}

}  // namespace zintra::test
