// Decodes every sprite at one density on a background thread, handing each over as soon as it
// is done, so the window starts drawing before the art is in and never holds every decoded
// image at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/sprite_images.h"
#include "platform/asset_manifest.h"

namespace zintra {

class SpriteDecoder {
 public:
  struct Done {
    SpriteId sprite = 0;
    DecodedSprite decoded;
  };

  // Starts at once; the manifest must outlive the decoder.
  SpriteDecoder(const AssetManifest& manifest, std::string asset_dir, double density);
  ~SpriteDecoder();
  SpriteDecoder(const SpriteDecoder&) = delete;
  SpriteDecoder& operator=(const SpriteDecoder&) = delete;

  // The sprites decoded since the last call; with wait, blocks until every one is done, the
  // decoding then no longer given way to the rest of the machine.
  [[nodiscard]] std::vector<Done> take(bool wait = false);
  // Every sprite has been handed over.
  [[nodiscard]] bool finished() const { return handed_ == manifest_.sprites.size(); }
  [[nodiscard]] double density() const { return density_; }

 private:
  void work();

  const AssetManifest& manifest_;
  const std::string asset_dir_;
  const double density_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> hurry_{false};  // someone waits for the rest: no longer behind the frames
  std::mutex mutex_;
  std::vector<Done> done_;
  std::size_t handed_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace zintra
