// The base of the game's entity kinds: the runtime's handlers under the game's names, each
// given the game's context.
#pragma once

#include "content/game_context.h"
#include "foundation/entity.h"

namespace zintra {

// The game's handlers; a kind overrides what it does.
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
};

// What a kind derives from: the runtime's handlers forward to the kind's own by a direct call
// (every kind is final), so the forwarding costs no second virtual call.
template <typename Kind>
class GameKind : public GameEntity {
 private:
  Kind& self() { return static_cast<Kind&>(*this); }

  void on_create(Context& c) final { self().Kind::create(game_context(c)); }
  void on_screen_start(Context& c) final { self().Kind::screen_start(game_context(c)); }
  void on_step(Context& c) final { self().Kind::step(game_context(c)); }
  void on_end_step(Context& c) final { self().Kind::end_step(game_context(c)); }
  void on_pre_draw(Context& c) final { self().Kind::pre_draw(game_context(c)); }
  void on_draw(Context& c) final { self().Kind::draw(game_context(c)); }
  void on_alarm(Context& c, int index) final { self().Kind::alarm(game_context(c), index); }
  void on_pressed(Context& c) final { self().Kind::pressed(game_context(c)); }
  void on_released(Context& c) final { self().Kind::released(game_context(c)); }
  void on_pressed_anywhere(Context& c) final { self().Kind::pressed_anywhere(game_context(c)); }
};

}  // namespace zintra
