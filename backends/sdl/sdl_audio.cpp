/*
 * Plays the manifest's sounds through SDL_mixer and drives their volume glides. Loading fills
 * three vectors indexed by SoundId: the chunks, the glides and the last applied gains. Most calls
 * look the sound up through chunk(), whose null covers a silent game, an unknown id and an
 * unreadable sound alike, so they need no further checks before indexing. SDL_mixer knows channels
 * rather than sounds, so calls about one sound scan the channels for its chunk. Glides advance
 * only when update() runs.
 */
#include "backends/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "backends/sdl/startup_message.h"

namespace zintra {
namespace {

// Gains outside 0 to 1 are clamped before scaling to the mixer's range: 0.5 gives 64 of 128, and
// 1.7 gives 128.
int volume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::~SdlAudio() {
  // Without an open device no chunk was loaded and the audio subsystem is not held, so there is
  // nothing to release.
  if (!open_) return;
  // The order matters: channels stop before the chunks they read are freed, and chunks are freed
  // before the mixer closes.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_)
    Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zintra: no audio (%s); playing without sound\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
    std::fprintf(stderr, "zintra: no audio device (%s); playing without sound\n", Mix_GetError());
    // Gives back the subsystem started above, since the destructor does so only when open_ is set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(channels);
  // Set last, so open_ means that both the subsystem and the mixer are up.
  open_ = true;
}

void SdlAudio::load(const AssetManifest& manifest, const std::string& asset_dir) {
  open_device();
  if (!open_) {
    check_sounds(manifest, asset_dir);
    return;
  }
  for (const SoundInfo& sound : manifest.sounds) {
    const std::string path = asset_dir + "/" + sound.file;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) without_sound(path, Mix_GetError());
    // A failed sound still takes its place as null; leaving it out would shift every later sound
    // to the wrong SoundId.
    chunks_.push_back(chunk);
  }
  glides_.assign(chunks_.size(), Glide{});
  gains_.assign(chunks_.size(), 1.0);
}

void SdlAudio::load_later(const AssetManifest& manifest, std::string asset_dir) {
  // Only the address is kept, so the manifest must outlive the call to load_pending(); the
  // directory is owned here.
  pending_ = &manifest;
  pending_dir_ = std::move(asset_dir);
}

void SdlAudio::load_pending() {
  if (pending_ == nullptr) return;
  const AssetManifest& manifest = *pending_;
  // Cleared before loading, so a second call does nothing.
  pending_ = nullptr;
  load(manifest, pending_dir_);
}

// Silent, the sounds are still read, so a damaged file is told of on every machine alike.
void SdlAudio::check_sounds(const AssetManifest& manifest, const std::string& asset_dir) {
  for (const SoundInfo& sound : manifest.sounds) {
    const std::string path = asset_dir + "/" + sound.file;
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &samples, &length) == nullptr) {
      without_sound(path, SDL_GetError());
      continue;
    }
    // The samples were read only to learn whether the file can be decoded.
    SDL_FreeWAV(samples);
  }
}

void SdlAudio::without_sound(const std::string& path, const char* why) {
  std::fprintf(stderr, "zintra: %s: %s; playing without that sound\n", path.c_str(),
               printable_details(why).c_str());
}

Mix_Chunk* SdlAudio::chunk(SoundId sound) const {
  return open_ && sound < chunks_.size() ? chunks_[sound] : nullptr;
}

void SdlAudio::play(SoundId sound, bool looped, int /*priority*/) {
  Mix_Chunk* const played = chunk(sound);
  if (played == nullptr) return;
  // Channel -1 asks for the first free one, and a loop count of -1 repeats without end while 0
  // plays once. With no channel free the result is -1 and this instance is not heard.
  const int channel = Mix_PlayChannel(-1, played, looped ? -1 : 0);
  // A channel keeps the volume of whatever it played last.
  if (channel >= 0) Mix_Volume(channel, MIX_MAX_VOLUME);
}

bool SdlAudio::is_playing(SoundId sound) {
  Mix_Chunk* const wanted = chunk(sound);
  if (wanted == nullptr) return false;
  for (int channel = 0; channel < channels; ++channel) {
    // Both tests are needed: a channel still reports its last chunk after it has finished playing.
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == wanted) return true;
  }
  return false;
}

void SdlAudio::apply_gain(SoundId sound, double gain) {
  Mix_Chunk* const target = chunk(sound);
  if (target == nullptr) return;
  // Remembered even when no channel plays the sound, as the next glide starts from this value.
  gains_[sound] = gain;
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == target) {
      Mix_Volume(channel, volume(gain));
    }
  }
}

void SdlAudio::set_gain(SoundId sound, double gain, int milliseconds) {
  if (chunk(sound) == nullptr) return;
  if (milliseconds <= 0) {
    // A glide still running would overwrite the new gain at the next update().
    glides_[sound].active = false;
    apply_gain(sound, gain);
    return;
  }
  // A glide that replaces another starts from the gain reached so far. Going from 1 to 0 over 1000
  // ms and redirected at 250 ms, it sets out from 0.75, with no jump. The duration is above zero
  // here, which the division in update() relies on.
  glides_[sound] = Glide{gains_[sound], gain, SDL_GetTicks64(), milliseconds, true};
}

void SdlAudio::update() {
  if (!open_) return;
  const std::uint64_t now = SDL_GetTicks64();
  for (std::size_t sound = 0; sound < glides_.size(); ++sound) {
    Glide& glide = glides_[sound];
    if (!glide.active) continue;
    // Progress comes from elapsed time, so the frame rate does not change a glide's length. It is
    // capped at 1, so a late frame lands on the target instead of passing it.
    const double done = std::min(
        1.0, static_cast<double>(now - glide.start_ms) / static_cast<double>(glide.duration_ms));
    apply_gain(static_cast<SoundId>(sound), glide.from + (glide.to - glide.from) * done);
    if (done >= 1.0) glide.active = false;
  }
}

void SdlAudio::stop(SoundId sound) {
  Mix_Chunk* const target = chunk(sound);
  if (target == nullptr) return;
  for (int channel = 0; channel < channels; ++channel) {
    // No test for playing is needed, since halting an idle channel changes nothing.
    if (Mix_GetChunk(channel) == target) Mix_HaltChannel(channel);
  }
  glides_[sound].active = false;
}

void SdlAudio::stop_all() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Glide& glide : glides_)
    glide.active = false;
}

void SdlAudio::pause() {
  // The flag makes repeated calls harmless, and resume() acts only after a pause.
  if (!open_ || paused_) return;
  Mix_Pause(-1);
  paused_ = true;
}

void SdlAudio::resume() {
  if (!open_ || !paused_) return;
  Mix_Resume(-1);
  paused_ = false;
}

}  // namespace zintra
