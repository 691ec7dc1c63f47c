#include "backends/sdl/sprite_decoder.h"

#include <SDL.h>

#include <utility>

namespace zintra {

SpriteDecoder::SpriteDecoder(const AssetManifest& manifest, std::string asset_dir, double density)
    : manifest_(manifest), asset_dir_(std::move(asset_dir)), density_(density) {
  // Each thread holds a full-size image while it shrinks it, and the peak memory is what that
  // costs; one thread still has the sprites in long before the loading screen ends.
  threads_.emplace_back([this] { work(); });
}

SpriteDecoder::~SpriteDecoder() {
  stop_ = true;
  for (std::thread& thread : threads_)
    thread.join();
}

void SpriteDecoder::work() {
  // The frames come first: on a machine with few cores the window starts no later for it.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  bool hurried = false;
  for (std::size_t i = next_++; i < manifest_.sprites.size() && !stop_; i = next_++) {
    // On a busy machine a thread that gives way may get next to no time at all.
    if (hurry_ && !hurried) {
      hurried = true;
      SDL_SetThreadPriority(SDL_THREAD_PRIORITY_NORMAL);
    }
    DecodedSprite decoded = decode_sprite(manifest_.sprites[i], asset_dir_, density_);
    const std::lock_guard lock(mutex_);
    done_.push_back({static_cast<SpriteId>(i), std::move(decoded)});
  }
}

std::vector<SpriteDecoder::Done> SpriteDecoder::take(bool wait) {
  if (wait) {
    hurry_ = true;
    for (std::thread& thread : threads_)
      thread.join();
    threads_.clear();
  }
  std::vector<Done> out;
  {
    const std::lock_guard lock(mutex_);
    out.swap(done_);
  }
  handed_ += out.size();
  return out;
}

}  // namespace zintra
