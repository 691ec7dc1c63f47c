// The one game-wide record, owned by the game instance and read and written directly by every
// entity kind through its context.
#pragma once

#include "content/colour_catalogue.h"
#include "foundation/tween.h"
#include "platform/types.h"

namespace zintra {

// Every number and colour of the record, with its initial value: the struct's fields and
// visit_fields both come from this one list.
#define ZINTRA_GAME_STATE_FIELDS(NUMBER, COLOUR)                     \
  /* Frame clock: the last frame's time in sixtieths of a second. */ \
  NUMBER(delta, 0)                                                   \
  /* Run state on the game screen. */                                \
  NUMBER(game_started, 0)                                            \
  NUMBER(move, 0)                                                    \
  NUMBER(current_color, -1)                                          \
  NUMBER(powerup, 0)                                                 \
  NUMBER(aim_speed, 4)                                               \
  NUMBER(angle_dir, 0)                                               \
  NUMBER(circuit_speed, 0)                                           \
  NUMBER(death_timer, 0)                                             \
  COLOUR(tesla_color, 0, 0, 0)                                       \
  /* Score. */                                                       \
  NUMBER(points, 0)                                                  \
  NUMBER(best_score, 0)                                              \
  NUMBER(best_score_social, 0)                                       \
  /* Palette, from the asset catalogue. */                           \
  ZINTRA_PALETTE(COLOUR)                                             \
  /* Display. */                                                     \
  NUMBER(cur_width, 576)                                             \
  NUMBER(cur_height, 1024)                                           \
  /* Sound setting. */                                               \
  NUMBER(sound_ok, 1)

#define ZINTRA_STATE_NUMBER(name, initial) double name = initial;
#define ZINTRA_STATE_COLOUR(name, r, g, b) Rgb name{r, g, b};

struct GameState {
  ZINTRA_GAME_STATE_FIELDS(ZINTRA_STATE_NUMBER, ZINTRA_STATE_COLOUR)

  // The spark's glide, played by the circuit that catches it.
  TweenHandle scroll_player_x;
  TweenHandle scroll_player_y;
};

#undef ZINTRA_STATE_NUMBER
#undef ZINTRA_STATE_COLOUR

// Every number and colour of the record by name, for tools and tests.
template <typename NumberVisitor, typename ColourVisitor>
void visit_fields(const GameState& s, NumberVisitor&& number, ColourVisitor&& colour) {
#define ZINTRA_VISIT_NUMBER(name, initial) number(#name, s.name);
#define ZINTRA_VISIT_COLOUR(name, r, g, b) colour(#name, s.name);
  ZINTRA_GAME_STATE_FIELDS(ZINTRA_VISIT_NUMBER, ZINTRA_VISIT_COLOUR)
#undef ZINTRA_VISIT_NUMBER
#undef ZINTRA_VISIT_COLOUR
}

}  // namespace zintra
