// Sound through SDL_mixer: every instance on its own channel, so several instances of one sound
// may overlap. Without an audio device the game runs silent, and without a sound it cannot read
// it plays on without that one sound.
//
// Gain belongs to the playing instances: set_gain changes the volume of every channel playing
// the sound (gliding over the given time), and a new instance starts at full volume. Priority
// is not used: with 32 channels no sound of the game ever has to give way.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/asset_manifest.h"
#include "platform/audio.h"

namespace zintra {

class SdlAudio final : public Audio {
 public:
  static constexpr int channels = 32;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device and loads every sound. Neither a missing device nor a missing or damaged
  // sound stops the game: each is said once on stderr.
  void load(const AssetManifest& manifest, const std::string& asset_dir);
  // The same, put off until load_pending(): the first frame need not wait for the device.
  void load_later(const AssetManifest& manifest, std::string asset_dir);
  void load_pending();

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

  // Moves gain glides on; once per frame.
  void update();
  // While the game is paused its sounds are held.
  void pause();
  void resume();

 private:
  struct Glide {
    double from = 1;
    double to = 1;
    std::uint64_t start_ms = 0;
    int duration_ms = 0;
    bool active = false;
  };

  [[nodiscard]] Mix_Chunk* chunk(SoundId sound) const;
  static void check_sounds(const AssetManifest& manifest, const std::string& asset_dir);
  static void without_sound(const std::string& path, const char* why);
  void apply_gain(SoundId sound, double gain);
  void open_device();

  const AssetManifest* pending_ = nullptr;
  std::string pending_dir_;
  bool open_ = false;
  bool paused_ = false;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<Glide> glides_;
  std::vector<double> gains_;
};

}  // namespace zintra
