// zintra-board: the leaderboard server, which accepts a score only after replaying its run.
//   zintra-board [--store ADDRESS] [--host H] [--port N] [--origin URL]... [other options]
//   zintra-board stats [--store ADDRESS]
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "board/board_clock.h"
#include "board/board_service.h"
#include "board/http_server.h"
#include "board/store_address.h"
#include "diagnostics/program_version.h"
#include "tools/headless/asset_folder.h"

namespace {

using namespace zintra::board;

// Printed in two places: by answer_help_or_version when help is asked for, and on standard error
// after parse refuses the command line.
constexpr const char* usage =
    "usage: zintra-board [--store "
    "sqlite:PATH|redis://HOST:PORT|redis-sentinel://HOST:PORT,.../NAME]\n"
    "                    [--host ADDRESS] [--port N] [--replicas N] [--replica-wait-ms N]\n"
    "                    [--drain-seconds N]\n"
    "                    [--origin URL]... [--trusted-proxy ADDRESS]... [--workers N]\n"
    "                    [--threads N] [--assets DIR]\n"
    "                    [--rate-address N] [--rate-player N] [--rate-sign-in N]\n"
    "                    [--sign-in-burst N] [--sign-in-work-bits N]\n"
    "                    [--rate-submissions N] [--rate-replay-seconds N] [--watched N]\n"
    "                    [--clock-file FILE]\n"
    "       zintra-board stats [--store ADDRESS]\n"
    "       zintra-board --help | --version\n"
    "Serves the game's leaderboard (board/API.md), taking a score only after replaying its run;\n"
    "stats prints the event counts and the boards' sizes.\n";

// Flags overwrite these defaults one by one, so a launch with no arguments listens on the loopback
// address only and keeps its scores in an SQLite file in the current folder.
struct Options {
  bool stats = false;
  std::string store = "sqlite:zintra-board.db";
  std::string host = "127.0.0.1";
  int port = 8080;
  // hardware_concurrency may return 0 when the count is unknown; the max keeps at least one
  // worker, since serve derives the queue and thread counts from this number.
  int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string assets = zintra::game_asset_dir(ZINTRA_INSTALLED_ASSET_DIR);
  std::string clock_file;  // tests only: the time comes from this file
  BoardSettings settings;
  HttpLimits limits;
  StoreTuning tuning;
  int drain_seconds = 0;  // between /healthz turning 503 and the listener closing
};

// True only when the whole text is a number from 0 to the largest int: "80x" leaves a tail, "" has
// no digits, "-1" parses but is negative, and a number too large sets ec. out may be changed even
// when the answer is false.
bool whole_number(const std::string& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size() && out >= 0;
}

// Reads an optional leading "stats", then flags strictly in pairs. A repeated flag overwrites its
// earlier value, except --origin and --trusted-proxy, which add to a list.
zintra::Result<Options> parse(int argc, char** argv) {
  Options o;
  int i = 1;
  if (argc > 1 && std::string(argv[1]) == "stats") {
    o.stats = true;
    ++i;
  }
  for (; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return zintra::Error{"missing value after " + flag};
    const std::string value = argv[++i];
    int number = 0;
    // Tried for every value, but a failure matters only once the flags that take text have been
    // ruled out.
    const bool numeric = whole_number(value, number);
    if (flag == "--store") {
      o.store = value;
    } else if (flag == "--host") {
      o.host = value;
    } else if (flag == "--origin") {
      o.settings.origins.push_back(value);
    } else if (flag == "--trusted-proxy") {
      o.settings.trusted_proxies.push_back(value);
    } else if (flag == "--assets") {
      o.assets = value;
    } else if (flag == "--clock-file") {
      // From here down number is known to be whole and not negative. An unknown flag with a text
      // value also ends here, hence a message that covers both cases.
      o.clock_file = value;
    } else if (!numeric) {
      return zintra::Error{"unknown option " + flag + " or bad number " + value};
    } else if (flag == "--port") {
      // Flags with a further condition, such as --workers above 0, match no branch when it fails
      // and are refused by the final else.
      o.port = number;
    } else if (flag == "--workers" && number > 0) {
      o.workers = number;
    } else if (flag == "--threads" && number > 0) {
      o.limits.threads = number;
    } else if (flag == "--drain-seconds") {
      o.drain_seconds = number;
    } else if (flag == "--replicas") {
      o.tuning.replicas = number;
    } else if (flag == "--replica-wait-ms" && number > 0) {
      o.tuning.replica_wait = std::chrono::milliseconds(number);
    } else if (flag == "--rate-address") {
      o.settings.address_per_minute = number;
    } else if (flag == "--rate-player") {
      o.settings.player_per_minute = number;
    } else if (flag == "--rate-sign-in") {
      o.settings.sign_ins_per_hour = number;
    } else if (flag == "--sign-in-burst") {
      o.settings.sign_in_burst = number;
    } else if (flag == "--sign-in-work-bits" && number <= 24) {
      o.settings.sign_in_work_bits = number;
    } else if (flag == "--rate-replay-seconds") {
      o.settings.verification_seconds_per_minute = number;
    } else if (flag == "--rate-submissions") {
      o.settings.submissions_per_minute = number;
    } else if (flag == "--watched") {
      o.settings.watched_places = number;
    } else {
      return zintra::Error{"unknown option " + flag};
    }
  }
  return o;
}

int print_stats(BoardStore& store) {
  // Both arrays are created up front so that an empty store prints [] for each key, not null.
  nlohmann::json out{{"events", nlohmann::json::array()}, {"boards", nlohmann::json::array()}};
  for (const EventCount& e : store.event_counts())
    out["events"].push_back({{"day", e.day}, {"event", e.event}, {"count", e.count}});
  for (const BoardSize& b : store.board_sizes())
    out["boards"].push_back({{"board", b.board}, {"players", b.players}});
  std::cout << out.dump(2) << '\n';
  return 0;
}

// SIGTERM or SIGINT: say "not ready" for long enough that a balancer sends nothing new, then
// stop taking requests, answer those in flight, and return. A second signal cuts the wait.
void stop_on_signal(BoardService& service, HttpServer& server, const sigset_t& signals,
                    int drain_seconds) {
  int received = 0;
  // sigwait needs these signals blocked in every thread, or their default action could end the
  // process first; main blocks them before any thread starts.
  sigwait(&signals, &received);
  service.drain();
  // With 0 seconds sigtimedwait only checks for a signal already pending and returns at once.
  const timespec grace{drain_seconds, 0};
  (void)sigtimedwait(&signals, nullptr, &grace);
  server.stop();
}

// Builds the server from the bottom up: files, clock, pool, service, listener. Each is a local
// that later ones refer to, so the order of declaration also makes them go in reverse. The store
// belongs to main and outlives them all.
int serve(const Options& o, BoardStore& store) {
  const zintra::Result<zintra::GameFiles> files = zintra::load_asset_folder(o.assets);
  if (!files) {
    std::cerr << "zintra-board: " << files.error() << '\n';
    return 1;
  }
  SystemClock system_clock;
  // Declared outside the if because clock may refer to it until serve returns.
  std::optional<FileClock> file_clock;
  if (!o.clock_file.empty()) {
    file_clock.emplace(o.clock_file);
    std::cerr << "zintra-board: the time comes from " << o.clock_file << " (a test clock)\n";
  }
  BoardClock& clock = file_clock ? static_cast<BoardClock&>(*file_clock) : system_clock;
  // The queue holds four runs per worker: 8 workers give 32 places, and with the 8 being replayed
  // that makes the 40 replay threads set below.
  VerificationPool pool(o.workers, static_cast<std::size_t>(4 * o.workers));
  BoardService service(store, clock, *files, pool, o.settings);
  HttpLimits limits = o.limits;
  // Each submission waits on a thread of its own: as many as can be replaying or queued.
  limits.replay_threads = 5 * o.workers;
  HttpServer server(service, limits);
  // Bound before the stopper thread exists, so the failure path can return without a thread to
  // join.
  const int port = server.bind(o.host, o.port);
  if (port < 0) {
    std::cerr << "zintra-board: cannot listen on " << o.host << ":" << o.port << '\n';
    return 1;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // The thread holds references to locals of this function, so every path after this must join it
  // before returning.
  std::thread stopper(stop_on_signal, std::ref(service), std::ref(server), std::cref(signals),
                      o.drain_seconds);
  // Reports the port bind returned, not the one asked for; endl flushes, so a program reading
  // through a pipe gets the line at once.
  std::cout << nlohmann::json{{"listening", o.host + ":" + std::to_string(port)}}.dump()
            << std::endl;
  const bool served = server.serve();
  // When serving fails no signal need have come, and the join would wait forever; this one wakes
  // the stopper, which then goes through its usual steps.
  if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace

// Exits with 2 for a bad command line and 1 for a failure to open the store or to serve.
int main(int argc, char** argv) {
  // Must come before parse, which would refuse a lone --help for lacking a value.
  if (const auto answered = zintra::answer_help_or_version(argc, argv, "zintra-board", usage)) {
    return *answered;
  }
  const zintra::Result<Options> options = parse(argc, argv);
  if (!options) {
    std::cerr << "zintra-board: " << options.error() << '\n' << usage;
    return 2;
  }
  // Every thread started from here on leaves these signals to the one that waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // New threads inherit this mask, so it is set before open_store and serve can start any.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection the other end has closed then fails with an error instead of ending
  // the process.
  signal(SIGPIPE, SIG_IGN);

  zintra::Result<std::unique_ptr<BoardStore>> store = open_store(options->store, options->tuning);
  if (!store) {
    std::cerr << "zintra-board: " << store.error() << '\n';
    return 1;
  }
  if (options->stats) return print_stats(**store);
  return serve(*options, **store);
}
