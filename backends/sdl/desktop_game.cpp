#include "backends/sdl/desktop_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <string>

#include "backends/posix/file_storage.h"
#include "backends/sdl/asset_directory.h"
#include "backends/sdl/desktop_files.h"
#include "backends/sdl/desktop_random_source.h"
#include "backends/sdl/desktop_services.h"
#include "backends/sdl/game_loop.h"
#include "backends/sdl/rating_prompt_overlay.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_canvas.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_fonts.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_libraries.h"
#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_text.h"
#include "backends/sdl/sdl_window.h"
#include "backends/sdl/sprite_images.h"
#include "diagnostics/launch_recorder.h"
#include "game/asset_names.h"
#include "screens/zintra_game.h"

namespace zintra {
namespace {

constexpr Size window_size{576, 1024};

int fail(const std::string& message) {
  std::fprintf(stderr, "zintra: %s\n", message.c_str());
  return 1;
}

// The per-user data folder (~/.local/share/Quenby/Zintra on Linux); never the working one.
std::string save_directory() {
  char* path = SDL_GetPrefPath("Quenby", "Zintra");
  if (path == nullptr) return {};
  std::string directory(path);
  SDL_free(path);
  while (directory.size() > 1 && directory.back() == '/')
    directory.pop_back();
  return directory;
}

void open_in_browser(const std::string& address) {
  SDL_OpenURL(address.c_str());
}

// The most port pixels per world pixel any display here can give a sprite: the game's world of
// 720 x 1280 fitted to the largest display, times the largest scale the game draws a sprite at
// (a circuit's pop-up overshoot, 1.2 x 1.13). Denser copies of the images are never drawn.
double densest_sprite_density() {
  constexpr double world_width = 720;
  constexpr double world_height = 1280;
  constexpr double largest_sprite_scale = 1.4;
  double densest = 1;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    densest = std::max(densest, std::min(bounds.w / world_width, bounds.h / world_height));
  }
  return densest * largest_sprite_scale;
}

bool save_recording(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// Everything from the window on: the game runs inside this.
int run_in_window(const GameFiles& files, const std::string& asset_dir, const std::string& saves,
                  LaunchRecorder* recorder) {
  // The images decode on their own thread while the window and its renderer start.
  std::future<SpriteImages> images =
      std::async(std::launch::async, decode_sprite_images, std::cref(files.manifest), asset_dir,
                 densest_sprite_density());
  SdlWindow window("Zintra", window_size);
  if (!window.ok()) return fail(window.error());
  SdlSprites sprites;
  if (const std::string error = sprites.upload(window.renderer(), images.get()); !error.empty()) {
    return fail(error);
  }
  SdlFonts fonts;
  if (const std::string error = fonts.load(files.manifest, asset_dir); !error.empty()) {
    return fail(error);
  }
  SdlAudio audio;
  if (const std::string error = audio.load(files.manifest, asset_dir); !error.empty()) {
    return fail(error);
  }
  SdlText text(window.renderer(), fonts);
  SdlCanvas canvas(window.renderer(), files.manifest, sprites, text);
  SdlDisplay display(window, window_size);
  RatingPromptOverlay prompt(
      window, text, {font_id(Font::font_started), font_id(Font::font_highscore)}, open_in_browser);
  DesktopServices services(prompt);
  DesktopRandomSource random;
  FileStorage storage(saves);
  Platform platform{
      PlatformKind::desktop, canvas, audio, display, storage, services, services, services, random};
  ZintraGame game(recorder != nullptr ? recorder->wrap(platform) : platform, files.manifest,
                  files.deployment);
  SdlInput input(window);
  GameLoop loop(window, input, audio, prompt, game, recorder);
  return loop.run();
}

}  // namespace

int run_desktop_game(const std::string& record) {
  const SdlLibraries libraries;
  if (!libraries.ok()) return fail(libraries.error());
  const std::string asset_dir = find_asset_directory();
  const Result<GameFiles> files = load_desktop_files(asset_dir);
  if (!files) return fail(files.error());
  const std::string saves = save_directory();
  if (saves.empty()) return fail(std::string("no folder for saved games: ") + SDL_GetError());
  if (record.empty()) return run_in_window(*files, asset_dir, saves, nullptr);
  // Refused before play, not after it.
  if (!save_recording(record, {})) return fail("cannot write the recording " + record);
  LaunchRecorder recorder;
  const int status = run_in_window(*files, asset_dir, saves, &recorder);
  if (!save_recording(record, recorder.recording())) {
    return fail("cannot write the recording " + record);
  }
  return status;
}

}  // namespace zintra
