// How colour index and circuit kind map to sprites and palette entries.
#pragma once

#include <optional>

#include "content/asset_names.h"
#include "content/game_state.h"

namespace zintra {

enum class CircuitKind { plain = 0, fast = 1, slow = 2 };

inline constexpr int colour_count = 8;

// Colour index 1 (blue) to 8 (yellow).
[[nodiscard]] Sprite circuit_sprite(int colour, CircuitKind kind);
[[nodiscard]] Sprite small_sprite(int colour);
[[nodiscard]] Sprite arrow_sprite(int colour);
[[nodiscard]] Rgb palette_colour(const GameState& state, int colour);

// The colour of a circuit sprite (plain, fast, slow or small), 0 for any other sprite.
[[nodiscard]] int colour_of(Sprite sprite);
// The kind of a plain, fast or slow circuit sprite; nothing for a small one.
[[nodiscard]] std::optional<CircuitKind> kind_of(Sprite sprite);
[[nodiscard]] bool is_small(Sprite sprite);

}  // namespace zintra
