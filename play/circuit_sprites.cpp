#include "play/circuit_sprites.h"

namespace zintra {
namespace {

// Circuit sprites run colour by colour: plain, fast, slow, small.
constexpr int sprites_per_colour = 4;
constexpr int small_slot = 3;

int slot_of(Sprite sprite) {
  return static_cast<int>(sprite) % sprites_per_colour;
}

bool is_circuit(Sprite sprite) {
  return static_cast<int>(sprite) < colour_count * sprites_per_colour;
}

}  // namespace

Sprite circuit_sprite(int colour, CircuitKind kind) {
  return static_cast<Sprite>((colour - 1) * sprites_per_colour + static_cast<int>(kind));
}

Sprite small_sprite(int colour) {
  return static_cast<Sprite>((colour - 1) * sprites_per_colour + small_slot);
}

Sprite arrow_sprite(int colour) {
  return static_cast<Sprite>(static_cast<int>(Sprite::angle_blue) + colour - 1);
}

Rgb palette_colour(const GameState& s, int colour) {
  const Rgb palette[colour_count] = {s.blue,   s.green, s.orange, s.pink,
                                     s.purple, s.red,   s.teal,   s.yellow};
  return palette[colour - 1];
}

int colour_of(Sprite sprite) {
  return is_circuit(sprite) ? static_cast<int>(sprite) / sprites_per_colour + 1 : 0;
}

std::optional<CircuitKind> kind_of(Sprite sprite) {
  if (!is_circuit(sprite) || slot_of(sprite) == small_slot) return std::nullopt;
  return static_cast<CircuitKind>(slot_of(sprite));
}

bool is_small(Sprite sprite) {
  return is_circuit(sprite) && slot_of(sprite) == small_slot;
}

}  // namespace zintra
