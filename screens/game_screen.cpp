// The game screen: the play field's entities, and the start of every run.
#include "content/game_context.h"
#include "content/music_rule.h"
#include "play/angle.h"
#include "play/circuit.h"
#include "play/globals.h"
#include "play/player.h"
#include "play/spawner.h"
#include "screens/screens.h"
#include "screens/view_entity.h"

namespace zintra {
namespace {

constexpr Point first_circuit_points[] = {{192, 480}, {544, 480}, {192, 800}, {544, 800}};

}  // namespace

void place_game(GameContext& context) {
  // Creation order is step order: the spark moves before the arrow follows it and before the
  // circuits test it, so a catch is seen in the frame the spark arrives.
  context.create<Globals>(0, 0);
  context.create<ViewEntity>(0, 0);
  context.create<Player>(360, 640);
  context.create<Angle>(360, 640);
  context.create<Spawner>(360, 640);
}

void start_game(GameContext& context) {
  context.random.seed(context.platform.random.seed());
  const Point at = first_circuit_points[context.random.below(4)];
  context.create<Circuit>(at.x, at.y);
  music_rule(context);
}

}  // namespace zintra
