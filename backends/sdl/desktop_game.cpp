#include "backends/sdl/desktop_game.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "backends/windows/file_storage.h"
#else
#include "backends/posix/file_storage.h"
#endif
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
#include "backends/sdl/sprite_file_check.h"
#include "backends/sdl/startup_message.h"
#include "backends/sdl/window_file.h"
#include "backends/sdl/window_memory.h"
#include "content/asset_names.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/standard_error_log.h"
#include "game/zintra_game.h"

namespace zintra {
namespace {

// The game's own window request, which it repeats every frame.
constexpr Size requested_window{576, 1024};

struct Failure {
  const char* title;
  StartupProblem problem;
  std::string details;
};

// Started from a desktop menu, stderr is read by nobody: where there is a display, the player
// is shown the message too, written for them.
int fail(const Failure& failure, const std::string& asset_dir) {
  std::fprintf(stderr, "zintra: %s\n", printable_details(failure.details).c_str());
  if (failure.title != nullptr) {
    const std::string message = startup_message(failure.problem, failure.details, asset_dir);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, failure.title, message.c_str(), nullptr);
  }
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

// Images come and go in large buffers while the art decodes. Left to itself, glibc raises its
// threshold for giving a buffer its own pages to the largest one freed, so the next ones come
// from the heap, whose freed pages stay resident; a fixed threshold hands each back when freed.
void hand_back_large_buffers() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Said once, at the launch that finds it: the file is then left as it is until the player
// mends or removes it.
WindowFile read_window_file(FileStorage& storage) {
  WindowFile file = read_window_file(storage.read(remembered_window_file));
  if (!file.writable) {
    std::fprintf(stderr, "zintra: could not read %s (%s); the window's place is not kept\n",
                 std::string(remembered_window_file).c_str(), file.problem.c_str());
  }
  return file;
}

constexpr const char* cannot_start = "Zintra cannot start";

struct Placement {
  WindowRect rect;                     // asked for before the frame is known
  std::optional<WindowRect> reopened;  // the remembered place, when the window goes back there
  bool maximised = false;
};

Placement place_window(const std::optional<RememberedWindow>& remembered) {
  const std::vector<WindowRect> areas = usable_display_areas();
  Placement placement;
  if (remembered && !areas.empty()) {
    placement.reopened = remembered->rect;
    placement.maximised = remembered->maximised;
  }
  const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  placement.rect =
      opening_window(requested_window, placement.reopened, areas)
          .value_or(WindowRect{centred, centred, requested_window.width, requested_window.height});
  return placement;
}

// Everything from the window on. The window stays hidden until every file has been read, so a
// damaged install never flashes a window before its message.
std::optional<Failure> run_in_window(const GameFiles& files, const std::string& asset_dir,
                                     FileStorage& storage, LaunchRecorder* recorder) {
  // The sprites' files are checked while the window starts, and before it shows.
  std::future<Result<void>> sprites_checked = std::async(
      std::launch::async, check_sprite_files, std::cref(files.manifest), std::cref(asset_dir));
  const WindowFile window_file = read_window_file(storage);
  const Placement placement = place_window(window_file.remembered);
  SdlWindow window("Zintra", placement.rect, placement.maximised);
  if (const Result<void> checked = sprites_checked.get(); !checked) {
    return Failure{cannot_start, StartupProblem::game_file, checked.error()};
  }
  if (!window.ok()) return Failure{cannot_start, StartupProblem::window, window.error()};
  // The images decode on their own threads from here on, while the loading screen shows.
  SdlSprites sprites(files.manifest, asset_dir);
  sprites.want(largest_view_scale(Size{placement.rect.width, placement.rect.height}));
  SdlFonts fonts;
  if (Result<void> loaded = fonts.load(files.manifest, asset_dir); !loaded) {
    return Failure{cannot_start, StartupProblem::game_file, loaded.error()};
  }
  SdlAudio audio;
  audio.load(files.manifest, asset_dir);
  SdlText text(window.renderer(), fonts);
  SdlCanvas canvas(window.renderer(), files.manifest, sprites, text);
  SdlDisplay display(window, requested_window);
  RatingPromptOverlay prompt(
      window, text, {font_id(Font::font_started), font_id(Font::font_highscore)}, open_in_browser);
  DesktopServices services(prompt);
  DesktopRandomSource random;
  StandardErrorLog problems;
  Platform platform = assemble_platform(
      {PlatformKind::desktop, canvas, audio, display, storage, random, problems}, services);
  ZintraGame game(recorder != nullptr ? recorder->wrap(platform) : platform, files.manifest,
                  files.deployment);
  SdlInput input(window);
  window.show(placement.reopened, requested_window);
  GameLoop loop({window, input, audio, prompt, canvas, sprites, game, recorder});
  const int status = loop.run();
  if (window_file.writable &&
      !storage.write(remembered_window_file, window_file_text(window_file, window.remembered()))) {
    std::fprintf(stderr, "zintra: the window's place could not be kept for the next launch\n");
  }
  if (status != 0) return Failure{"Zintra stopped", StartupProblem::stopped, loop.error()};
  return std::nullopt;
}

}  // namespace

int run_desktop_game(const std::string& record) {
  hand_back_large_buffers();
  const SdlLibraries libraries;
  // Without a display there is nowhere to show a message box: stderr only.
  if (!libraries.ok()) return fail({nullptr, StartupProblem::window, libraries.error()}, {});
  const std::string asset_dir = find_asset_directory();
  const Result<GameFiles> files = load_desktop_files(asset_dir);
  if (!files) return fail({cannot_start, StartupProblem::game_file, files.error()}, asset_dir);
  const std::string saves = save_directory();
  if (saves.empty()) {
    return fail({cannot_start, StartupProblem::saved_games,
                 std::string("no folder for saved games: ") + SDL_GetError()},
                asset_dir);
  }
  FileStorage storage(saves);
  if (record.empty()) {
    const std::optional<Failure> failure = run_in_window(*files, asset_dir, storage, nullptr);
    return failure ? fail(*failure, asset_dir) : 0;
  }
  const Failure unwritable{nullptr, StartupProblem::stopped,
                           "cannot write the recording " + record};
  // Refused before play, not after it. Each frame is on disk once it is played, so a crash
  // leaves a recording that replays up to it; the end mark comes with a clean exit.
  std::FILE* out = std::fopen(record.c_str(), "wb");
  if (out == nullptr) return fail(unwritable, asset_dir);
  LaunchRecorder recorder(ScreenId::loading_screen,
                          game_content_hash(files->manifest, files->deployment));
  recorder.write_to([out](std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  });
  const std::optional<Failure> failure = run_in_window(*files, asset_dir, storage, &recorder);
  const bool ended = recorder.finish();
  if (std::fclose(out) != 0 || !ended) return fail(unwritable, asset_dir);
  return failure ? fail(*failure, asset_dir) : 0;
}

}  // namespace zintra
