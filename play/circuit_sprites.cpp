/*
 * Converts between a colour index, a circuit kind and a sprite by arithmetic on the sprite's
 * number instead of a lookup table. Each colour owns a run of four consecutive sprites, and the
 * arrows follow all the runs in the same colour order. The static_asserts tie these formulas to
 * the enum's order at compile time. Functions that take a sprite check its range first, while
 * those that take a colour expect 1 to 8 and do not check it.
 */
#include "play/circuit_sprites.h"

#include "content/asset_names.h"
namespace zintra {
namespace {

// Circuit sprites run colour by colour: plain, fast, slow, small.
constexpr int sprites_per_colour = 4;
constexpr int small_slot = 3;

// The arithmetic below reads the sprite list's order; these fail when the list is reordered.
constexpr bool colour_runs(Sprite plain, Sprite fast, Sprite slow, Sprite small, int colour) {
  // For colour 3 (orange) first is 8, so its sprites must be numbers 8, 9, 10 and 11.
  const int first = (colour - 1) * sprites_per_colour;
  return plain == first && fast == first + 1 && slow == first + 2 && small == first + small_slot;
}
static_assert(colour_runs(Sprite::blue_circuit, Sprite::blue_fast, Sprite::blue_slow,
                          Sprite::blue_small, 1));
static_assert(colour_runs(Sprite::green_circuit, Sprite::green_fast, Sprite::green_slow,
                          Sprite::green_small, 2));
static_assert(colour_runs(Sprite::orange_circuit, Sprite::orange_fast, Sprite::orange_slow,
                          Sprite::orange_small, 3));
static_assert(colour_runs(Sprite::pink_circuit, Sprite::pink_fast, Sprite::pink_slow,
                          Sprite::pink_small, 4));
static_assert(colour_runs(Sprite::purple_circuit, Sprite::purple_fast, Sprite::purple_slow,
                          Sprite::purple_small, 5));
static_assert(colour_runs(Sprite::red_circuit, Sprite::red_fast, Sprite::red_slow,
                          Sprite::red_small, 6));
static_assert(colour_runs(Sprite::teal_circuit, Sprite::teal_fast, Sprite::teal_slow,
                          Sprite::teal_small, 7));
static_assert(colour_runs(Sprite::yellow_circuit, Sprite::yellow_fast, Sprite::yellow_slow,
                          Sprite::yellow_small, colour_count));
static_assert(Sprite::angle_yellow == Sprite::angle_blue + colour_count - 1 &&
              Sprite::angle_green == Sprite::angle_blue + 1 &&
              Sprite::angle_orange == Sprite::angle_blue + 2 &&
              Sprite::angle_pink == Sprite::angle_blue + 3 &&
              Sprite::angle_purple == Sprite::angle_blue + 4 &&
              Sprite::angle_red == Sprite::angle_blue + 5 &&
              Sprite::angle_teal == Sprite::angle_blue + 6);
// With 8 colours of 4 sprites the first arrow is number 32, the same bound that is_circuit tests
// against.
static_assert(colour_count * sprites_per_colour == Sprite::angle_blue,
              "the arrows follow the circuits");

// An arrow's number would also give a slot from 0 to 3, so callers must test is_circuit first.
int slot_of(Sprite sprite) {
  return static_cast<int>(sprite) % sprites_per_colour;
}

bool is_circuit(Sprite sprite) {
  return static_cast<int>(sprite) < colour_count * sprites_per_colour;
}

}  // namespace

// The values of CircuitKind double as slots: green (2) and fast (1) give 1 * 4 + 1 = 5.
Sprite circuit_sprite(int colour, CircuitKind kind) {
  return static_cast<Sprite>((colour - 1) * sprites_per_colour + static_cast<int>(kind));
}

Sprite small_sprite(int colour) {
  return static_cast<Sprite>((colour - 1) * sprites_per_colour + small_slot);
}

Sprite arrow_sprite(int colour) {
  return static_cast<Sprite>(Sprite::angle_blue + colour - 1);
}

// The array's order must match the colour index. The index is used unchecked, so the 0 that
// colour_of returns for other sprites must not be passed in.
Rgb palette_colour(const GameState& s, int colour) {
  const Rgb palette[colour_count] = {s.blue,   s.green, s.orange, s.pink,
                                     s.purple, s.red,   s.teal,   s.yellow};
  return palette[colour - 1];
}

// Integer division finds the run: sprite 11 gives 11 / 4 = 2, plus 1 is 3, orange.
int colour_of(Sprite sprite) {
  return is_circuit(sprite) ? static_cast<int>(sprite) / sprites_per_colour + 1 : 0;
}

std::optional<CircuitKind> kind_of(Sprite sprite) {
  // CircuitKind has no value for slot 3, so the small sprite has to leave here, before the cast.
  if (!is_circuit(sprite) || slot_of(sprite) == small_slot) return std::nullopt;
  return static_cast<CircuitKind>(slot_of(sprite));
}

bool is_small(Sprite sprite) {
  return is_circuit(sprite) && slot_of(sprite) == small_slot;
}

}  // namespace zintra
