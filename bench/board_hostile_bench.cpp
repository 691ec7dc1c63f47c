// zintra-board under hostile loopback traffic, each for a bounded time: board reads beside
// 2,000 idle connections and 300 trickling ones; the server's memory while 16 clients send
// 8 MiB header blocks; real players' submissions beside 48 clients uploading costly
// recordings. Another build's server is measured the same way as bench_board_server.h says.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bench/bench_board_server.h"
#include "bench/board_runs.h"
#include "tests/board/retagged_run.h"
#include "tests/board/server_process.h"

namespace {

using namespace zintra;
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// A server on a fresh SQLite file with its default limits, every client behind one trusted
// proxy (so each names an address of its own).
struct Server {
  Server() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    store = dir.path_of("board.db");
    process.start(bench::board_bench_command({"--store", "sqlite:" + store, "--port", "0",
                                              "--trusted-proxy", "127.0.0.1", "--rate-address",
                                              "100000000", "--rate-sign-in", "100000"}),
                  dir.path_of("errors.txt"));
    const std::string listening = nlohmann::json::parse(process.read_line())["listening"];
    port = std::stoi(listening.substr(listening.rfind(':') + 1));
  }
  ~Server() { (void)process.stop(SIGTERM); }

  // The server's resident memory in MB, from /proc (its command line names our store).
  [[nodiscard]] double rss_mb() const {
    DIR* proc = opendir("/proc");
    double mb = 0;
    for (dirent* e; proc != nullptr && (e = readdir(proc)) != nullptr;) {
      std::ifstream cmdline(std::string("/proc/") + e->d_name + "/cmdline");
      std::string text;
      // A process may end while it is read: its files then fail.
      try {
        text.assign(std::istreambuf_iterator<char>(cmdline), {});
      } catch (const std::exception&) {
        continue;
      }
      if (text.find(store) == std::string::npos || text.find("zintra-board") == std::string::npos)
        continue;
      std::ifstream status(std::string("/proc/") + e->d_name + "/status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) mb = std::stod(line.substr(6)) / 1024.0;
      }
    }
    if (proc != nullptr) closedir(proc);
    return mb;
  }

  test::ScratchDir dir;
  std::string store;
  test::ChildProcess process;
  int port = 0;
};

int connect_to(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<std::uint16_t>(port));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// True when the peer has closed (or reset) it.
bool closed(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char sink[4096];
  return recv(fd, sink, sizeof sink, MSG_DONTWAIT) <= 0;
}

httplib::Headers as_client(int n, const std::string& token = "") {
  httplib::Headers h{
      {"X-Forwarded-For", "10.0." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1)}};
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  return h;
}

void ReadsBesideSlowClients(benchmark::State& state) {
  Server server;
  std::atomic<bool> done{false};
  // 2,000 idle connections and 300 that trickle a header line a second, each opened again as
  // soon as the server closes it, for as long as the reads go on.
  std::thread attack([&] {
    std::vector<int> idle(2000, -1);
    std::vector<int> trickling(300, -1);
    auto last_line = Clock::now();
    while (!done) {
      for (int& fd : idle) {
        if (fd >= 0 && closed(fd)) fd = (close(fd), -1);
        if (fd < 0) fd = connect_to(server.port);
      }
      const bool line_due = Clock::now() - last_line > std::chrono::seconds(1);
      for (int& fd : trickling) {
        if (fd >= 0 && closed(fd)) fd = (close(fd), -1);
        if (fd < 0) {
          fd = connect_to(server.port);
          if (fd >= 0) (void)!send(fd, "GET /healthz HTTP/1.1\r\nHost: b\r\n", 32, MSG_NOSIGNAL);
        } else if (line_due) {
          (void)!send(fd, "X-Trickle: 1\r\n", 14, MSG_NOSIGNAL);
        }
      }
      if (line_due) last_line = Clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int fd : idle)
      if (fd >= 0) close(fd);
    for (int fd : trickling)
      if (fd >= 0) close(fd);
  });
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the attack in place
  std::vector<double> reads_ms;
  int errors = 0;
  for (auto _ : state) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
      httplib::Client client("127.0.0.1", server.port);
      client.set_connection_timeout(5);
      client.set_read_timeout(5);
      const auto start = Clock::now();
      const httplib::Result r = client.Get("/v1/boards/all?limit=10", as_client(1));
      reads_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!r || r->status != 200) ++errors;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  done = true;
  attack.join();
  state.counters["reads"] = static_cast<double>(reads_ms.size());
  state.counters["read_p50_ms"] = percentile(reads_ms, 0.5);
  state.counters["read_p99_ms"] = percentile(reads_ms, 0.99);
  state.counters["errors"] = errors;
}
BENCHMARK(ReadsBesideSlowClients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void MemoryUnderHeaderFloods(benchmark::State& state) {
  Server server;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double idle_mb = server.rss_mb();
  std::string block = "GET /healthz HTTP/1.1\r\nHost: b\r\n";
  for (int i = 0; block.size() < (8u << 20); ++i)
    block += "X-Filler-" + std::to_string(i) + ": aaaaaaaaaaaaaaaaaaaa\r\n";
  block += "\r\n";
  std::atomic<double> peak{0};
  std::atomic<bool> done{false};
  std::thread watch([&] {
    while (!done) {
      peak = std::max(peak.load(), server.rss_mb());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int i = 0; i < 16; ++i) {
      clients.emplace_back([&] {
        const int fd = connect_to(server.port);
        if (fd < 0) return;
        (void)!send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        char answer[256];
        (void)!recv(fd, answer, sizeof answer, 0);
        close(fd);
      });
    }
    for (std::thread& t : clients)
      t.join();
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  done = true;
  watch.join();
  state.counters["idle_MB"] = idle_mb;
  state.counters["peak_MB"] = peak.load();
  state.counters["after_MB"] = server.rss_mb();
}
BENCHMARK(MemoryUnderHeaderFloods)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 90 minutes of the bot's play and no run mark: the most replay a 1 MiB upload can ask for.
std::string costly_recording() {
  const GameFiles& files = bench::game_files();
  LaunchRecorder recorder(ScreenId::loading_screen,
                          game_content_hash(files.manifest, files.deployment));
  SessionOptions options;
  options.shares_on_web = true;
  options.tap = &recorder;
  HeadlessSession session(files, options);
  for (int i = 0; i < 2000 && session.screen() != ScreenId::start_menu; ++i)
    session.run_frame();
  session.run_frames(90);
  const Point play = session.screen_position(*session.scene().first_of_kind("play"));
  session.tap(play.x, play.y);
  for (int i = 0; i < 600 && session.screen() != ScreenId::game; ++i)
    session.run_frame();
  session.set_autoplay(true);
  session.run_frames(90 * 60 * 60);
  return recorder.recording();
}

void SubmissionsBesideCostlyUploads(benchmark::State& state) {
  static const std::string costly = costly_recording();
  static const bench::BenchRun real = bench::record_bench_run(2, std::string(32, '0'));
  Server server;
  std::atomic<bool> done{false};
  std::atomic<int> costly_sent{0};
  std::mutex mutex;
  std::vector<double> submit_ms;
  std::map<int, int> statuses;  // of the real players' submissions
  const auto player = [](httplib::Client& c, int n) {
    const httplib::Result r = c.Post("/v1/players", as_client(n), "", "application/json");
    return r && r->status == 201 ? nlohmann::json::parse(r->body)["token"].get<std::string>()
                                 : std::string();
  };
  const auto run_id = [](httplib::Client& c, int n, const std::string& token) {
    const httplib::Result r = c.Post("/v1/runs", as_client(n, token), "", "application/json");
    return r && r->status == 201 ? nlohmann::json::parse(r->body)["run_id"].get<std::string>()
                                 : std::string();
  };
  std::vector<std::thread> attackers;
  for (int a = 0; a < 48; ++a) {
    attackers.emplace_back([&, a] {
      httplib::Client c("127.0.0.1", server.port);
      c.set_read_timeout(120);
      const int n = 100 + a;
      const std::string token = player(c, n);
      while (!done) {
        const std::string id = run_id(c, n, token);
        (void)c.Post(("/v1/submissions?run_id=" + id).c_str(), as_client(n, token), costly,
                     "application/octet-stream");
        ++costly_sent;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  for (auto _ : state) {
    const auto end = Clock::now() + std::chrono::seconds(30);
    std::vector<std::thread> players;
    for (int p = 0; p < 8; ++p) {
      players.emplace_back([&, p] {
        httplib::Client c("127.0.0.1", server.port);
        c.set_read_timeout(120);
        const std::string token = player(c, p + 1);
        while (Clock::now() < end) {
          const std::string id = run_id(c, p + 1, token);
          const std::string bytes = test::with_run_id(real.bytes, id);
          // Played in real time.
          std::this_thread::sleep_for(std::chrono::microseconds(real.game_us + 300'000));
          const auto start = Clock::now();
          const httplib::Result r =
              c.Post(("/v1/submissions?run_id=" + id).c_str(), as_client(p + 1, token), bytes,
                     "application/octet-stream");
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          const std::lock_guard lock(mutex);
          submit_ms.push_back(ms);
          if (r && r->status != 200 && statuses[r->status] == 0)
            std::cerr << "first " << r->status << ": " << r->body << '\n';
          ++statuses[r ? r->status : 0];
        }
      });
    }
    for (std::thread& t : players)
      t.join();
  }
  done = true;
  for (std::thread& t : attackers)
    t.join();
  state.counters["costly_KB"] = static_cast<double>(costly.size()) / 1024.0;
  state.counters["costly_uploads"] = costly_sent.load();
  state.counters["submissions"] = static_cast<double>(submit_ms.size());
  state.counters["submit_p50_ms"] = percentile(submit_ms, 0.5);
  state.counters["submit_p99_ms"] = percentile(submit_ms, 0.99);
  for (const auto& [status, count] : statuses)
    state.counters["status_" + std::to_string(status)] = count;
}
BENCHMARK(SubmissionsBesideCostlyUploads)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
