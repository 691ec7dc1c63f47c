#include "diagnostics/game_content_hash.h"

#include <string_view>

#include "diagnostics/double_bits.h"

namespace zintra {
namespace {

// FNV-1a, 64 bits, over words and length-prefixed texts.
class ContentHash {
 public:
  // Low byte first by shifting, so the hash is the same whatever the machine's byte order: 0x0102
  // feeds 02, 01 and six zeros. An int would fit this overload and the double one equally well,
  // which is why callers cast.
  void add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i)
      add_byte(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  void add(double value) { add(bits_of(value)); }
  // The length keeps neighbours apart: "ab", "c" feeds 2ab1c, while "a", "bc" feeds 1a2bc.
  void add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text)
      add_byte(static_cast<std::uint8_t>(c));
  }
  [[nodiscard]] std::uint64_t value() const { return state_; }

 private:
  void add_byte(std::uint8_t b) {
    state_ ^= b;
    state_ *= 0x100000001b3u;
  }
  std::uint64_t state_ = 0xcbf29ce484222325u;
};

void add_shape(ContentHash& h, const Shape& shape) {
  h.add(static_cast<std::uint64_t>(shape.kind));
  h.add(shape.centre.x);
  h.add(shape.centre.y);
  h.add(shape.radius);
  h.add(static_cast<std::uint64_t>(shape.points.size()));
  for (const Point& p : shape.points) {
    h.add(p.x);
    h.add(p.y);
  }
}

}  // namespace

std::uint64_t game_content_hash(const AssetManifest& manifest, const Deployment& deployment) {
  ContentHash h;
  h.add(static_cast<std::uint64_t>(manifest.sprites.size()));
  for (const SpriteInfo& s : manifest.sprites) {
    h.add(s.name);
    h.add(static_cast<std::uint64_t>(s.width));
    h.add(static_cast<std::uint64_t>(s.height));
    h.add(s.origin_x);
    h.add(s.origin_y);
    add_shape(h, s.shape);
  }
  h.add(static_cast<std::uint64_t>(manifest.fonts.size()));
  for (const FontInfo& f : manifest.fonts) {
    h.add(f.name);
    h.add(static_cast<std::uint64_t>(f.size));
  }
  h.add(static_cast<std::uint64_t>(manifest.sounds.size()));
  for (const SoundInfo& s : manifest.sounds)
    h.add(s.name);
  // The board's address and the web game's are left out: they shape no frame (the recording
  // says whether the launch had a board), and the board replays browsers' runs with files that
  // name neither. So are the installer's help and about links, which the game never reads.
  for (const std::string* setting :
       {&deployment.leaderboard_id_android, &deployment.leaderboard_id_ios,
        &deployment.analytics_key_android, &deployment.analytics_key_ios,
        &deployment.share_picture_address, &deployment.share_link_address,
        &deployment.app_store_short_link, &deployment.google_play_short_link,
        &deployment.tweet_intent_address, &deployment.facebook_share_address,
        &deployment.store_page_android, &deployment.store_page_ios}) {
    // An empty setting still feeds its zero length, so the same text under another setting hashes
    // differently.
    h.add(*setting);
  }
  return h.value();
}

}  // namespace zintra
