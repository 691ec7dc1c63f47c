// The base of the game's entity kinds: the runtime's handlers under the game's names, each
// given the game's context.
#pragma once

#include "foundation/entity.h"
#include "game/game_context.h"

namespace zintra {

// Adapts the runtime's entity callbacks for game code. Each private on_ handler converts the
// Context it is given with game_context and forwards to the public virtual of the matching name;
// alarm also gets its index unchanged. The public virtuals do nothing by default, so a derived
// kind overrides just the events it reacts to.
class GameEntity : public Entity {
 public:
  virtual void create(GameContext&) {}
  virtual void screen_start(GameContext&) {}
  virtual void step(GameContext&) {}
  virtual void end_step(GameContext&) {}
  virtual void pre_draw(GameContext&) {}
  virtual void draw(GameContext&) {}
  virtual void alarm(GameContext&, int /*index*/) {}
  virtual void pressed(GameContext&) {}
  virtual void released(GameContext&) {}
  virtual void pressed_anywhere(GameContext&) {}

 private:
  // Final, so a derived kind cannot replace the handler and lose the conversion; it overrides
  // create instead.
  void on_create(Context& c) final { create(game_context(c)); }
  void on_screen_start(Context& c) final { screen_start(game_context(c)); }
  void on_step(Context& c) final { step(game_context(c)); }
  void on_end_step(Context& c) final { end_step(game_context(c)); }
  void on_pre_draw(Context& c) final { pre_draw(game_context(c)); }
  void on_draw(Context& c) final { draw(game_context(c)); }
  void on_alarm(Context& c, int index) final { alarm(game_context(c), index); }
  void on_pressed(Context& c) final { pressed(game_context(c)); }
  void on_released(Context& c) final { released(game_context(c)); }
  void on_pressed_anywhere(Context& c) final { pressed_anywhere(game_context(c)); }
};

}  // namespace zintra
