// A platform that does nothing, for testing the runtime on its own.
#pragma once

#include "platform/null_services.h"
#include "platform/platform.h"

namespace zintra::test {

struct NullCanvas final : Canvas {
  void begin_frame(const View&, Rgb) override {}
  void sprite(SpriteId, double, double, double, double, double, double) override {}
  void text(FontId, std::string_view, double, double, Rgb, double, HAlign, VAlign) override {}
  void lines(std::span<const Point>, Rgb, double) override {}
  void end_frame() override {}
};

// A sound reads as not playing even straight after play().
struct NullAudio final : Audio {
  void play(SoundId, bool, int) override {}
  bool is_playing(SoundId) override { return false; }
  void set_gain(SoundId, double, int) override {}
  void stop(SoundId) override {}
  void stop_all() override {}
};

// 576 x 1024 has the 9:16 shape of a 720 x 1280 screen, at a scale of 0.8.
struct NullDisplay final : Display {
  void request_window_size(int, int) override {}
  Size output_size() override { return Size{576, 1024}; }
  int multisampling_levels() override { return 0; }
  void reset(int, bool) override {}
  void set_power_saving(bool) override {}
  void set_double_tap_translation(bool) override {}
};

// Nothing written can be read back, so each read finds no saved data.
struct NullStorage final : Storage {
  StorageRead read(std::string_view) override { return StorageRead::missing(); }
  bool write(std::string_view, std::string_view) override { return false; }
};

struct NullProblemLog final : ProblemLog {
  void report(std::string_view) override {}
};

// The base needs its zintra:: prefix because this struct has the same name.
struct NullServices final : zintra::NullServices, RandomSource {
  std::uint64_t seed() override { return 1; }
};

struct NullPlatform {
  NullCanvas canvas;
  NullAudio audio;
  NullDisplay display;
  NullStorage storage;
  NullServices services;
  NullProblemLog problems;

  Platform platform() {
    // The services object goes in twice, the second time as the source of the fixed seed.
    return assemble_platform(
        {PlatformKind::desktop, canvas, audio, display, storage, services, problems}, services);
  }
};

}  // namespace zintra::test
