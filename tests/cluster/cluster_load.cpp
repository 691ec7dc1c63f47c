// The cluster test's client: players through the balancer while faults happen, and afterwards
// the proof that no score answered "accepted" went missing; and the check that a limit holds
// across servers.
//   cluster_load load BALANCER STATUS_FILE STOP_FILE CLIENTS
//     plays until STOP_FILE appears, rewriting STATUS_FILE ({"accepted":..,"failures":..}), then
//     reads every player's bests back; exits 1 when one is missing or lower.
//   cluster_load limits SIGN_IN_LIMIT SUBMISSION_LIMIT SERVER... (HOST:PORT each)
//     sign-ins and submissions from one address and one player, spread over the servers in
//     turn; prints how many went ahead, exits 1 when more than one server's budget did.
// And for the figures:
//   cluster_load throughput SERVER CLOCK_FILE RUNS CLIENTS
//     starts RUNS three-minute runs, moves the servers' test clock past their end, and sends
//     them all at once from CLIENTS connections: runs verified a second, and latencies.
//   cluster_load fill STORE PLAYERS
//     what PLAYERS players leave in a store: each signed in, one run of theirs finished and
//     accepted on the day, week and all-time boards.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/board_runs.h"
#include "board/run_replay.h"
#include "board/secrets.h"
#include "board/store_address.h"
#include "tests/board/retagged_run.h"

namespace {

using namespace zintra;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// A run a player can play, and the points its replay gives.
struct Playable {
  bench::BenchRun run;
  int points = 0;
};

// Runs of rising points, so each player's best must be the last one accepted.
std::vector<Playable> rising_runs() {
  std::vector<Playable> out;
  for (double seconds : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0}) {
    Playable p{bench::record_bench_run(seconds, std::string(32, '0')), 0};
    const board::ReplayOutcome o =
        board::replay_recording(bench::game_files(), p.run.bytes, board::ReplayLimits{});
    if (o.runs.empty()) continue;
    p.points = o.runs.back().points;
    if (out.empty() || p.points > out.back().points) out.push_back(std::move(p));
  }
  return out;
}

struct Endpoint {
  std::string host;
  int port = 0;
};

Endpoint endpoint_of(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  return Endpoint{text.substr(0, colon), std::stoi(text.substr(colon + 1))};
}

struct Accepted {
  std::string token;
  std::string player;
  int points = 0;
};

class Tally {
 public:
  void accepted(const Accepted& a) {
    const std::lock_guard lock(mutex_);
    accepted_.push_back(a);
  }
  void failed(const std::string& what) {
    const std::lock_guard lock(mutex_);
    ++failures_;
    if (failures_ <= 20) std::cerr << "cluster_load: " << what << '\n';
  }
  // A 503 or 429, which the page would send again later.
  void refused() {
    const std::lock_guard lock(mutex_);
    ++refusals_;
  }
  void write(const std::string& path) {
    const std::lock_guard lock(mutex_);
    std::ofstream(path + ".new") << json{{"accepted", accepted_.size()},
                                         {"failures", failures_},
                                         {"refusals", refusals_}}
                                 << '\n';
    std::filesystem::rename(path + ".new", path);
  }
  // Each request's start (Unix ms) and latency (ms), for the figures around a fault.
  void timed(std::int64_t at_ms, double ms) {
    const std::lock_guard lock(mutex_);
    latencies_.emplace_back(at_ms, ms);
  }
  void write_latencies(const std::string& path) {
    const std::lock_guard lock(mutex_);
    std::ofstream out(path);
    for (const auto& [at, ms] : latencies_)
      out << at << ' ' << ms << '\n';
  }
  std::vector<Accepted> all() {
    const std::lock_guard lock(mutex_);
    return accepted_;
  }
  int failures() {
    const std::lock_guard lock(mutex_);
    return failures_;
  }

 private:
  std::mutex mutex_;
  std::vector<Accepted> accepted_;
  int failures_ = 0;
  int refusals_ = 0;
  std::vector<std::pair<std::int64_t, double>> latencies_;
};

std::int64_t unix_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string describe(const httplib::Result& r) {
  if (!r) return "no answer (" + httplib::to_string(r.error()) + ")";
  return std::to_string(r->status) + " " + r->body.substr(0, 200);
}

// One player at a time on one connection through the balancer.
class Player {
 public:
  Player(const Endpoint& balancer, Tally& tally, const std::atomic<bool>& stop)
      : http_(balancer.host, balancer.port), tally_(tally), stop_(stop) {
    http_.set_connection_timeout(2);
    http_.set_read_timeout(15);
  }

  // Sends until answered with one of `wanted`: a 503 or 429 (the page sends again later) or
  // a lost answer is tried again; anything else is a failure. Gives up at the stop.
  std::optional<httplib::Result> until_answered(const std::function<httplib::Result()>& send,
                                                std::initializer_list<int> wanted,
                                                const char* what) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      httplib::Result r = timed(send);
      if (r && std::find(wanted.begin(), wanted.end(), r->status) != wanted.end()) return r;
      if (!r || r->status == 503 || r->status == 429) {
        // A refusal to send again later is no failure; a lost answer is.
        if (r) {
          tally_.refused();
        } else {
          tally_.failed(std::string(what) + ": " + describe(r));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (stop_ && attempt > 8) return std::nullopt;
        continue;
      }
      tally_.failed(std::string(what) + ": " + describe(r));
      return std::nullopt;
    }
    return std::nullopt;
  }

  void play(const std::vector<Playable>& runs) {
    const auto signed_in = until_answered(
        [&] { return http_.Post("/v1/players", "", "application/json"); }, {201}, "sign-in");
    if (!signed_in) return;
    const json me = json::parse((*signed_in)->body);
    const std::string token = me["token"];
    const httplib::Headers auth{{"Authorization", "Bearer " + token}};
    for (const Playable& p : runs) {
      if (stop_) return;
      const auto started = until_answered(
          [&] { return http_.Post("/v1/runs", auth, "", "application/json"); }, {201}, "start");
      if (!started) return;
      const std::string run_id = json::parse((*started)->body)["run_id"];
      const std::string bytes = test::with_run_id(p.run.bytes, run_id);
      const auto finish_at = Clock::now() + std::chrono::microseconds(p.run.game_us + 200'000);
      // The page reads a board while the run lasts.
      while (Clock::now() < finish_at) {
        httplib::Result r = timed([&] { return http_.Get("/v1/boards/day?limit=10", auth); });
        if (!r || r->status != 200) tally_.failed("read: " + describe(r));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      const std::string notice =
          json{{"sha256", board::sha256_hex(bytes)}, {"points", p.points}}.dump();
      if (!until_answered(
              [&] {
                return http_.Post("/v1/runs/" + run_id + "/finish", auth, notice,
                                  "application/json");
              },
              {200, 409}, "finish")) {
        return;
      }
      const auto verdict = until_answered(
          [&] {
            return http_.Post("/v1/submissions?run_id=" + run_id, auth, bytes,
                              "application/octet-stream");
          },
          {200}, "submission");
      if (!verdict) return;
      tally_.accepted(Accepted{token, me["id"], p.points});
    }
  }

 private:
  httplib::Result timed(const std::function<httplib::Result()>& send) {
    const std::int64_t at = unix_ms();
    const auto start = Clock::now();
    httplib::Result r = send();
    tally_.timed(at, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return r;
  }

  httplib::Client http_;
  Tally& tally_;
  const std::atomic<bool>& stop_;
};

// Every player's best on each board is at least each score it was told was accepted.
int check_bests(const Endpoint& balancer, const std::vector<Accepted>& accepted) {
  std::map<std::string, Accepted> best;
  for (const Accepted& a : accepted) {
    Accepted& b = best[a.player];
    if (a.points >= b.points) b = a;
  }
  httplib::Client http(balancer.host, balancer.port);
  http.set_read_timeout(15);
  int missing = 0;
  for (const auto& [player, a] : best) {
    for (const char* scope : {"day", "week", "all"}) {
      httplib::Result r = http.Get(std::string("/v1/boards/") + scope + "?limit=1",
                                   {{"Authorization", "Bearer " + a.token}});
      const json body = r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
      const bool there =
          body.is_object() && body.contains("me") && body["me"]["score"].get<int>() >= a.points;
      if (!there) {
        ++missing;
        std::cerr << "cluster_load: player " << player << " was told " << a.points
                  << " was accepted; its " << scope << " board says " << describe(r) << '\n';
      }
    }
  }
  std::cout << json{{"players", best.size()}, {"accepted", accepted.size()}, {"missing", missing}}
            << std::endl;
  return missing == 0 ? 0 : 1;
}

int load(const Endpoint& balancer, const std::string& status, const std::string& stop_file,
         int clients) {
  const std::vector<Playable> runs = rising_runs();
  std::cerr << "cluster_load: " << runs.size() << " runs, " << runs.front().points << " to "
            << runs.back().points << " points\n";
  Tally tally;
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50 * i));
      while (!stop) {
        Player(balancer, tally, stop).play(runs);
      }
    });
  }
  while (!std::filesystem::exists(stop_file)) {
    tally.write(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  stop = true;
  for (std::thread& t : threads)
    t.join();
  tally.write(status);
  tally.write_latencies(status + ".latencies");
  return check_bests(balancer, tally.all());
}

// How many of `count` requests, sent to the servers in turn, were not refused 429.
int went_ahead(const std::vector<Endpoint>& servers, int count,
               const std::function<httplib::Result(httplib::Client&)>& send) {
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (const Endpoint& s : servers)
    clients.push_back(std::make_unique<httplib::Client>(s.host, s.port));
  int ahead = 0;
  for (int i = 0; i < count; ++i) {
    httplib::Result r = send(*clients[static_cast<std::size_t>(i) % clients.size()]);
    if (r && r->status != 429) ++ahead;
  }
  return ahead;
}

int limits(const std::vector<Endpoint>& servers, int sign_ins, int submissions) {
  const int spread = static_cast<int>(servers.size());
  httplib::Client first(servers.front().host, servers.front().port);
  const httplib::Result me = first.Post("/v1/players", "", "application/json");
  if (!me || me->status != 201) {
    std::cerr << "cluster_load: no player for the submissions: " << describe(me) << '\n';
    return 1;
  }
  const int signed_in = 1 + went_ahead(servers, spread * sign_ins, [](httplib::Client& c) {
                          return c.Post("/v1/players", "", "application/json");
                        });
  const httplib::Headers auth{
      {"Authorization", "Bearer " + json::parse(me->body)["token"].get<std::string>()}};
  // An upload that names no run is refused at once, and still counts against the limit.
  const int submitted = went_ahead(servers, spread * submissions, [&](httplib::Client& c) {
    return c.Post("/v1/submissions", auth, "not a recording", "application/octet-stream");
  });
  std::cout << json{{"sign_ins", signed_in},
                    {"sign_in_limit", sign_ins},
                    {"submissions", submitted},
                    {"submission_limit", submissions}}
            << std::endl;
  // A refill may come while the test runs; a budget per server would let through `spread` times.
  const bool held = signed_in <= sign_ins + 1 && submitted <= submissions + 1;
  return held ? 0 : 1;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Sends each of `bodies` once from `clients` connections; the latency of each, in ms, and how
// many were answered `want`.
std::pair<std::vector<double>, int> send_all(
    const Endpoint& server, int clients, std::size_t count,
    const std::function<httplib::Result(httplib::Client&, std::size_t)>& send, int want) {
  std::atomic<std::size_t> next{0};
  std::atomic<int> answered{0};
  std::mutex mutex;
  std::vector<double> ms;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&] {
      httplib::Client http(server.host, server.port);
      http.set_read_timeout(60);
      for (std::size_t i; (i = next++) < count;) {
        const auto start = Clock::now();
        const httplib::Result r = send(http, i);
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (r && r->status == want) ++answered;
        const std::lock_guard lock(mutex);
        ms.push_back(took);
      }
    });
  }
  for (std::thread& t : threads)
    t.join();
  return {ms, answered.load()};
}

int throughput(const Endpoint& server, const std::string& clock_file, int runs, int clients) {
  const auto set_time = [&](std::int64_t ms) {
    std::ofstream(clock_file + ".new") << ms;
    std::filesystem::rename(clock_file + ".new", clock_file);
  };
  std::int64_t now = 1'766'620'800'000;
  set_time(now);
  const bench::BenchRun run = bench::record_bench_run(180, std::string(32, '0'));
  const std::size_t players = static_cast<std::size_t>(runs + 9) / 10;
  std::vector<std::string> tokens(players);
  const auto [sign_in_ms, signed_in] = send_all(
      server, clients, players,
      [&](httplib::Client& c, std::size_t i) {
        httplib::Result r = c.Post("/v1/players", "", "application/json");
        if (r && r->status == 201) tokens[i] = json::parse(r->body)["token"];
        return r;
      },
      201);
  std::vector<std::string> bodies(static_cast<std::size_t>(runs));
  std::vector<std::string> run_ids(bodies.size());
  const auto [start_ms, started] = send_all(
      server, clients, bodies.size(),
      [&](httplib::Client& c, std::size_t i) {
        httplib::Result r = c.Post("/v1/runs", {{"Authorization", "Bearer " + tokens[i % players]}},
                                   "", "application/json");
        if (r && r->status == 201) {
          run_ids[i] = json::parse(r->body)["run_id"];
          bodies[i] = test::with_run_id(run.bytes, run_ids[i]);
        }
        return r;
      },
      201);
  set_time(now + run.game_us / 1000 + 20'000);
  const auto begun = Clock::now();
  std::mutex reasons_mutex;
  std::map<std::string, int> reasons;
  const auto [submit_ms, accepted] = send_all(
      server, clients, bodies.size(),
      [&](httplib::Client& c, std::size_t i) {
        httplib::Result r = c.Post("/v1/submissions?run_id=" + run_ids[i],
                                   {{"Authorization", "Bearer " + tokens[i % players]}}, bodies[i],
                                   "application/octet-stream");
        // Replayed whole either way: a verdict is a verification, whatever it says.
        const json v = r ? json::parse(r->body, nullptr, false) : json();
        const std::lock_guard lock(reasons_mutex);
        ++reasons[v.is_object() && v.contains("reason") ? v["reason"].get<std::string>()
                                                        : "no verdict"];
        return r;
      },
      200);
  const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
  const int judged = runs - (reasons.count("no verdict") ? reasons["no verdict"] : 0) -
                     (reasons.count("busy") ? reasons["busy"] : 0);
  std::cout << json{{"runs", runs},
                    {"accepted", accepted},
                    {"reasons", reasons},
                    {"seconds", seconds},
                    {"runs_per_s", judged / seconds},
                    {"submit_p50_ms", percentile(submit_ms, 0.5)},
                    {"submit_p99_ms", percentile(submit_ms, 0.99)},
                    {"sign_in_p50_ms", percentile(sign_in_ms, 0.5)},
                    {"sign_in_p99_ms", percentile(sign_in_ms, 0.99)},
                    {"start_p50_ms", percentile(start_ms, 0.5)},
                    {"start_p99_ms", percentile(start_ms, 0.99)},
                    {"signed_in", signed_in},
                    {"started", started}}
            << std::endl;
  return judged == runs ? 0 : 1;
}

int fill(const std::string& address, int players) {
  Result<std::unique_ptr<board::BoardStore>> store = board::open_store(address);
  if (!store) {
    std::cerr << "cluster_load: " << store.error() << '\n';
    return 1;
  }
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i; (i = next++) < players;) {
        const std::string id = board::random_hex(8);
        const std::string run = board::random_hex(16);
        (*store)->add_player({id, board::sha256_hex(id), "Amber Otter " + std::to_string(i % 99)});
        (*store)->add_run({run, id, 1'766'620'800'000, {}, "", 0, false});
        (void)(*store)->finish_run(run, 1'766'620'980'000, board::sha256_hex(run), i % 500);
        (void)(*store)->record_score(run, id, i % 500, {"day:2025-12-25", "week:2025-W52", "all"});
      }
    });
  }
  for (std::thread& t : threads)
    t.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "load") {
    return load(endpoint_of(args[1]), args[2], args[3], std::stoi(args[4]));
  }
  if (args.size() >= 4 && args[0] == "limits") {
    std::vector<Endpoint> servers;
    for (std::size_t i = 3; i < args.size(); ++i)
      servers.push_back(endpoint_of(args[i]));
    return limits(servers, std::stoi(args[1]), std::stoi(args[2]));
  }
  if (args.size() == 5 && args[0] == "throughput") {
    return throughput(endpoint_of(args[1]), args[2], std::stoi(args[3]), std::stoi(args[4]));
  }
  if (args.size() == 3 && args[0] == "fill") return fill(args[1], std::stoi(args[2]));
  std::cerr << "usage: cluster_load load BALANCER STATUS_FILE STOP_FILE CLIENTS\n"
               "       cluster_load limits SIGN_IN_LIMIT SUBMISSION_LIMIT SERVER...\n"
               "       cluster_load throughput SERVER CLOCK_FILE RUNS CLIENTS\n"
               "       cluster_load fill STORE PLAYERS\n";
  return 2;
}
