#include "backends/sdl/desktop_game.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sys/prctl.h>
#endif

#include <csignal>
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
#include "backends/sdl/frame_log.h"
#include "backends/sdl/game_loop.h"
#include "backends/sdl/launch_calls.h"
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
#include "backends/sdl/watch_loop.h"
#include "backends/sdl/window_file.h"
#include "backends/sdl/window_memory.h"
#include "content/asset_names.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/run_watch.h"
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

// SDL turns SIGTERM and SIGINT into a quit event, which only the game's loop reads; the box's
// own loop never does. They get their default action back, and on X11, where SDL shows the box
// from a child process and waits for it, that child is told to end with us.
void let_signals_end_the_box() {
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
#if defined(__linux__)
  pthread_atfork(nullptr, nullptr, [] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
}

// Started from a desktop menu, stderr is read by nobody: where there is a display, the player
// is shown the message too, written for them.
int fail(const Failure& failure, const std::string& asset_dir) {
  std::fprintf(stderr, "zintra: %s\n", printable_details(failure.details).c_str());
  if (failure.title != nullptr) {
    const std::string message = startup_message(failure.problem, failure.details, asset_dir);
    let_signals_end_the_box();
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
  while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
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
constexpr const char* watching = "Zintra cannot show this run";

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

// What plays in the window: the game, recorded or not, or a recorded run to watch.
struct Play {
  LaunchRecorder* recorder = nullptr;
  const std::string* watched = nullptr;  // a recording's bytes
  InstanceLock* lock = nullptr;          // the game's own; a watch stores nothing and takes none
};

// The window's status and its failure's words.
struct Played {
  int status = 0;
  std::string error;
};

// Everything from the window on. The window stays hidden until every file has been read, so a
// damaged install never flashes a window before its message.
std::optional<Failure> run_in_window(const GameFiles& files, const std::string& asset_dir,
                                     FileStorage& storage, const Play& play) {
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
  audio.load_later(files.manifest, asset_dir);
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
  Played played;
  if (play.watched != nullptr) {
    RunWatch watch(*play.watched, files.manifest, files.deployment, platform);
    if (!watch.problem().empty())
      return Failure{watching, StartupProblem::recording, watch.problem()};
    window.show(placement.reopened, requested_window);
    WatchLoop loop({window, audio, canvas, sprites, watch});
    played = {loop.run(), loop.error()};
  } else {
    LaunchRecorder* recorder = play.recorder;
    ZintraGame game(recorder != nullptr ? recorder->wrap(platform) : platform, files.manifest,
                    files.deployment);
    SdlInput input(window);
    window.show(placement.reopened, requested_window);
    const char* log_path = SDL_getenv("ZINTRA_FRAME_LOG");
    FrameLog log(log_path != nullptr ? log_path : "");
    std::optional<LaunchCalls> calls;
    if (play.lock != nullptr) calls.emplace(*play.lock);
    GameLoop loop({window, input, audio, prompt, canvas, sprites, game, recorder, &log,
                   calls ? &*calls : nullptr});
    played = {loop.run(), loop.error()};
    log.close(loop.presents());
  }
  if (window_file.writable &&
      !storage.write(remembered_window_file, window_file_text(window_file, window.remembered()))) {
    std::fprintf(stderr, "zintra: the window's place could not be kept for the next launch\n");
  }
  if (played.status != 0) return Failure{"Zintra stopped", StartupProblem::stopped, played.error};
  return std::nullopt;
}

// A recording to watch, whole: no recording is larger than the format allows.
Result<std::string> read_recording(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return Error{"cannot read the recording " + path};
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0 &&
         bytes.size() <= most_recording_bytes) {
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return Error{"cannot read the recording " + path};
  // Cut at the bound, it reads as damaged: what a file that large is.
  if (bytes.size() > most_recording_bytes) bytes.resize(most_recording_bytes + 1);
  return bytes;
}

int watch_in_window(const std::string& path, const GameFiles& files, const std::string& asset_dir,
                    FileStorage& storage) {
  const Result<std::string> bytes = read_recording(path);
  if (!bytes) return fail({watching, StartupProblem::recording, bytes.error()}, asset_dir);
  const std::optional<Failure> failure =
      run_in_window(files, asset_dir, storage, Play{nullptr, &*bytes});
  return failure ? fail(*failure, asset_dir) : 0;
}

}  // namespace

int run_desktop_game(const DesktopLaunch& launch) {
  const std::string& record = launch.record;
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
  if (!launch.watch.empty()) return watch_in_window(launch.watch, *files, asset_dir, storage);
  // Two games on one data folder would each store over the other's best.
  InstanceLock lock(saves);
  if (lock.outcome() == InstanceLock::Outcome::called_holder) {
    std::fprintf(stderr, "zintra: Zintra is already running; its window comes forward%s%s\n",
                 lock.problem().empty() ? "" : ", if it can: ", lock.problem().c_str());
    return 0;
  }
  if (lock.outcome() == InstanceLock::Outcome::unavailable) {
    std::fprintf(stderr, "zintra: %s; a second launch would not find this one\n",
                 lock.problem().c_str());
  }
  if (record.empty()) {
    const std::optional<Failure> failure =
        run_in_window(*files, asset_dir, storage, Play{nullptr, nullptr, &lock});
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
  const std::optional<Failure> failure =
      run_in_window(*files, asset_dir, storage, Play{&recorder, nullptr, &lock});
  const bool ended = recorder.finish();
  if (std::fclose(out) != 0 || !ended) return fail(unwritable, asset_dir);
  return failure ? fail(*failure, asset_dir) : 0;
}

}  // namespace zintra
