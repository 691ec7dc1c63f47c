// The one game-wide record, read and written directly by every entity kind.
#pragma once

#include "foundation/tween.h"
#include "platform/types.h"

namespace zintra {

// Gathers the run, score, display, sound and menu values that entities share, each number and
// colour with a starting value, so a default-constructed record is a fresh game. ZintraGame::clock
// sets delta to 0.00006 times the frame's microseconds: a frame of 50,000 gives 3. visit_fields
// walks the numbers and colours in the order they are declared and hands each one over with its
// name.
struct GameState {
  // Frame clock: the last frame's time in sixtieths of a second.
  double delta = 0;

  // Run state on the game screen.
  double game_started = 0;
  double move = 0;
  double current_color = -1;
  double powerup = 0;
  double aim_speed = 4;
  double angle_dir = 0;
  double circuit_speed = 0;
  double death_timer = 0;
  Rgb tesla_color{0, 0, 0};
  // Tween handles are neither numbers nor colours, so visit_fields passes over them here and in
  // the menu group below.
  TweenHandle scroll_player_x;
  TweenHandle scroll_player_y;

  // Score.
  double points = 0;
  double best_score = 0;
  double best_score_social = 0;

  // Palette.
  Rgb blue{143, 176, 255};
  Rgb green{105, 131, 4};
  Rgb orange{174, 69, 0};
  Rgb pink{241, 0, 195};
  Rgb purple{129, 46, 252};
  Rgb red{191, 17, 31};
  Rgb teal{56, 162, 141};
  Rgb yellow{174, 139, 0};

  // Display.
  double cur_width = 576;
  double cur_height = 1024;

  // Spawn point working fields.
  double new_x_min = 0;
  double new_x_max = 0;
  double new_y_min = 0;
  double new_y_max = 0;
  double is_free_player = 0;
  double is_free_circuit = 0;
  double is_free_angle = 0;
  double in_view_x_left = 0;
  double in_view_x_right = 0;
  double in_view_y_top = 0;
  double in_view_y_bot = 0;

  // Sound setting.
  double sound_ok = 1;

  // Start menu tweens.
  TweenHandle play_tween;
  TweenHandle settings_tween;
  TweenHandle leaderboard_tween;
  TweenHandle rate_tween;
  TweenHandle sound_tween;
  TweenHandle back_tween;
};

// Only a declaration: game_state.cpp holds the single definition, so the files that include this
// header share one object.
extern GameState game_state;

// Every number of the record by name, for tools and tests.
template <typename NumberVisitor, typename ColourVisitor>
void visit_fields(const GameState& s, NumberVisitor&& number, ColourVisitor&& colour) {
  // The list is kept by hand: a number or colour added to GameState stays invisible to visitors
  // until it gets a line here too.
  number("delta", s.delta);
  number("game_started", s.game_started);
  number("move", s.move);
  number("current_color", s.current_color);
  number("powerup", s.powerup);
  number("aim_speed", s.aim_speed);
  number("angle_dir", s.angle_dir);
  number("circuit_speed", s.circuit_speed);
  number("death_timer", s.death_timer);
  colour("tesla_color", s.tesla_color);
  number("points", s.points);
  number("best_score", s.best_score);
  number("best_score_social", s.best_score_social);
  colour("blue", s.blue);
  colour("green", s.green);
  colour("orange", s.orange);
  colour("pink", s.pink);
  colour("purple", s.purple);
  colour("red", s.red);
  colour("teal", s.teal);
  colour("yellow", s.yellow);
  number("cur_width", s.cur_width);
  number("cur_height", s.cur_height);
  number("new_x_min", s.new_x_min);
  number("new_x_max", s.new_x_max);
  number("new_y_min", s.new_y_min);
  number("new_y_max", s.new_y_max);
  number("is_free_player", s.is_free_player);
  number("is_free_circuit", s.is_free_circuit);
  number("is_free_angle", s.is_free_angle);
  number("in_view_x_left", s.in_view_x_left);
  number("in_view_x_right", s.in_view_x_right);
  number("in_view_y_top", s.in_view_y_top);
  number("in_view_y_bot", s.in_view_y_bot);
  // A double used as a switch: play_sound compares it with exactly 1, so any other value mutes,
  // not just 0.
  number("sound_ok", s.sound_ok);
}

}  // namespace zintra
