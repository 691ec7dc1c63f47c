#include "tools/headless/autoplay.h"

#include <cmath>
#include <numbers>

#include "content/game_state.h"
#include "content/launch_point.h"
#include "play/angle.h"
#include "play/circuit.h"
#include "play/player.h"

namespace zintra {
namespace {

double wrap_degrees(double degrees) {
  double wrapped = std::fmod(degrees + 180, 360);
  if (wrapped < 0) wrapped += 360;
  return wrapped - 180;
}

Circuit* waiting_circuit(Scene& scene) {
  Circuit* waiting = nullptr;
  // A circuit waiting for the spark never settles.
  scene.for_each_awake<Circuit>([&](Circuit& circuit) {
    if (circuit.hasCharged == 0) waiting = &circuit;
  });
  return waiting;
}

// Launching during the glide onto a circuit would start off the glide's path.
bool settled(const Player& spark, const LaunchPoint& launch_point) {
  if (launch_point.empty()) return true;
  return spark.x == launch_point.point->x && spark.y == launch_point.point->y;
}

}  // namespace

bool autoplay_wants_press(ZintraGame& game) {
  const GameState& game_state = game.game_state();
  if (game.screen() != ScreenId::game || game_state.move != 0) return false;
  Scene& scene = game.runtime().scene();
  Player* spark = scene.first<Player>();
  Angle* arrow = scene.first<Angle>();
  Circuit* target = waiting_circuit(scene);
  if (spark == nullptr || arrow == nullptr || target == nullptr ||
      !settled(*spark, game.launch_point()))
    return false;
  // The flight follows the arrow's angle + 90 degrees, counter-clockwise with y downward.
  const double heading =
      std::atan2(-(target->y - spark->y), target->x - spark->x) * 180 / std::numbers::pi;
  const double needed = heading - 90;
  // The arrow steps by one turn a frame, so some frame finds it within half a turn.
  const double half_turn = game_state.aim_speed * std::max(game_state.delta, 1.0) / 2;
  return std::abs(wrap_degrees(needed - arrow->angle)) <= half_turn + 1e-9;
}

}  // namespace zintra
