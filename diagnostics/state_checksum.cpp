/*
 * Walks the game's state in one fixed order and hashes it section by section, each with a fresh
 * Hash, so a difference in one section does not spread to the next. Both public functions use that
 * same walk, so the hash and the name at one index belong together as long as the state does not
 * change between the two calls. The overall hash is fed the section hashes, not the raw values.
 * Changing the order or the mixing makes checkpoints recorded earlier stop matching.
 */
#include "diagnostics/state_checksum.h"

#include "diagnostics/double_bits.h"
#include "diagnostics/state_fields.h"

#include <cstring>
#include <string_view>

namespace zintra {
namespace {

class Hash {
 public:
  // Each step is reversible (the multiplier is odd), so from the same state two different words
  // never give the same result.
  void add(std::uint64_t word) {
    state_ ^= word;
    state_ *= 0x100000001b3u;
    state_ ^= state_ >> 29;
  }
  void add(double value) { add(bits_of(value)); }
  void add(std::string_view text) {
    // The length goes in first, so "ab" then "c" hashes differently from "a" then "bc".
    add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text)
      add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  // splitmix64's finaliser, so near states land far apart.
  [[nodiscard]] std::uint64_t value() const {
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325u;
};

// Calls section(name_parts..., hash) for every section in order; names are built only when
// wanted.
template <typename Section>
void walk(ZintraGame& game, Section&& section) {
  {
    Hash h;
    h.add(static_cast<std::uint64_t>(game.screen()));
    section([] { return std::string("screen"); }, h.value());
  }
  visit_game_state_fields(
      game,
      [&](const char* name, double value) {
        Hash h;
        h.add(value);
        section([name] { return std::string("game_state.") + name; }, h.value());
      },
      [&](const char* name, Rgb value) {
        Hash h;
        h.add(static_cast<std::uint64_t>(value.r));
        h.add(static_cast<std::uint64_t>(value.g));
        h.add(static_cast<std::uint64_t>(value.b));
        section([name] { return std::string("game_state.") + name; }, h.value());
      });
  {
    Hash h;
    const auto& point = game.launch_point().point;
    // The flag keeps a missing point apart from one at (0, 0).
    h.add(static_cast<std::uint64_t>(point.has_value()));
    if (point) {
      h.add(point->x);
      h.add(point->y);
    }
    section([] { return std::string("launch_point"); }, h.value());
  }
  Scene& scene = game.runtime().scene();
  {
    Hash h;
    // This counts slots, including those the loop below skips as not live.
    h.add(static_cast<std::uint64_t>(scene.size()));
    section([] { return std::string("entity count"); }, h.value());
  }
  std::vector<Field> fields;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    if (!scene.live(i)) continue;
    const Entity& e = scene.at(i);
    const auto prefix = [&e, i] {
      return "entity " + std::to_string(i) + " (" + std::string(e.kind()) + ")";
    };
    {
      Hash h;
      h.add(e.kind());
      section([&] { return prefix() + " kind"; }, h.value());
    }
    const auto number = [&](std::string_view name, double value) {
      Hash h;
      h.add(value);
      section([&] { return prefix() + "." + std::string(name); }, h.value());
    };
    visit_entity_fields(
        e, fields, number,
        [&](std::optional<SpriteId> sprite) {
          Hash h;
          h.add(static_cast<std::uint64_t>(sprite.has_value()));
          if (sprite) h.add(static_cast<std::uint64_t>(*sprite));
          section([&] { return prefix() + ".sprite"; }, h.value());
        },
        number);
  }
}

}  // namespace

StateChecksum state_checksum(ZintraGame& game) {
  StateChecksum out;
  Hash overall;
  walk(game, [&](const auto&, std::uint64_t hash) {
    out.sections.push_back(hash);
    overall.add(hash);
  });
  out.overall = overall.value();
  return out;
}

std::vector<std::string> state_section_names(ZintraGame& game) {
  std::vector<std::string> names;
  // The hashes are still computed here, then dropped; only this caller pays for building the
  // strings.
  walk(game, [&](const auto& name, std::uint64_t) { names.push_back(name()); });
  return names;
}

}  // namespace zintra
