// Nothing accepted is lost: submissions while the server is killed with SIGKILL at random
// moments; after the restarts every run the server answered "accepted" is on the board.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "tests/board/retagged_run.h"
#include "tests/board/server_process.h"
#include "tests/board/web_run.h"

namespace zintra::test {
namespace {

using nlohmann::json;

constexpr int submissions = 500;
constexpr int kills = 20;

// What has to be found again at the end. Each submission signs in a player of its own, so a token
// stands for one run and that player's score must equal the run's points.
struct Accepted {
  std::string token;
  int points = 0;
};

// Opens a new client for each request, so no connection outlives a restart of the server. The
// result is empty when the server dies before answering, so callers test it before reading the
// status.
httplib::Result post(int port, const std::string& path, const std::string& body,
                     const std::string& token, const char* type = "application/json") {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(30);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return client.Post(path.c_str(), headers, body, type);
}

class Durability : public ::testing::TestWithParam<const char*> {};

TEST_P(Durability, EveryAcceptedRunSurvivesKills) {
  ScratchDir dir;
  std::unique_ptr<RedisServer> redis;
  std::string store = "sqlite:" + dir.path_of("board.db");
  if (std::string(GetParam()) == "redis") {
    redis = std::make_unique<RedisServer>();
    store = redis->address();
  }
  // The limits sit far above the 500 submissions, which all come from one address, so a missing
  // acceptance comes from a kill and not from a rate limit.
  BoardServer board(store, {"--rate-sign-in", "100000", "--rate-player", "100000", "--rate-address",
                            "100000", "--rate-submissions", "100000"});
  WebRun template_run;
  // A placeholder id: the recording is made once, and with_run_id() puts the real id in its place
  // for each submission.
  template_run.run_id = std::string(32, '0');
  template_run.autoplay_seconds = 2;
  const RecordedWebRun recorded = record_web_run(template_run);
  ASSERT_GT(recorded.game_us, 0);

  // The fixed seed repeats the same draws, but where a kill lands in a request still depends on
  // timing.
  std::mt19937 random(22);
  std::vector<Accepted> accepted;
  int killed = 0;
  for (int i = 0; i < submissions; ++i) {
    // About one submission in 25 has a kill somewhere in its flight.
    std::thread killer;
    const bool kill_now = killed < kills && random() % (submissions / kills) == 0;
    if (kill_now) {
      const auto delay = std::chrono::microseconds(random() % 40'000);
      killer = std::thread([&board, delay] {
        std::this_thread::sleep_for(delay);
        board.signal(SIGKILL);
      });
    }
    std::string token;
    if (auto r = post(board.port(), "/v1/players", "", ""); r && r->status == 201) {
      token = json::parse(r->body)["token"];
    }
    std::string run_id;
    if (auto r = post(board.port(), "/v1/runs", "", token);
        !token.empty() && r && r->status == 201) {
      run_id = json::parse(r->body)["run_id"];
    }
    if (!run_id.empty()) {
      // The server's clock is moved on by the run's length. Without this the submission would
      // arrive sooner than the run could have been played.
      board.set_time(board.time() + recorded.game_us / 1000);
      const std::string bytes = with_run_id(recorded.bytes, run_id);
      auto r = post(board.port(), "/v1/submissions?run_id=" + run_id, bytes, token,
                    "application/octet-stream");
      // Only an answer that arrived counts. A run that was stored while its answer was lost to the
      // kill is not listed, and the test makes no demand on it.
      if (r && r->status == 200 && json::parse(r->body)["verdict"] == "accepted") {
        accepted.push_back({token, recorded.points});
      }
    }
    if (killer.joinable()) {
      // The join comes first, so the signal has been sent before the exit status is checked (128 +
      // 9 = 137) and the server is started again on the same store.
      killer.join();
      ++killed;
      EXPECT_EQ(board.stop(SIGKILL), 128 + SIGKILL);
      board.start();
    }
  }
  // Guards against a test that proves little: at least 10 kills must have happened, and more than
  // 375 of the 500 runs must have been accepted.
  EXPECT_GE(killed, kills / 2);
  EXPECT_GT(accepted.size(), static_cast<std::size_t>(submissions * 3 / 4));

  EXPECT_EQ(board.stop(SIGTERM), 0);
  board.start();
  httplib::Client client("127.0.0.1", board.port());
  int missing = 0;
  for (const Accepted& a : accepted) {
    auto r = client.Get("/v1/boards/all?limit=1", {{"Authorization", "Bearer " + a.token}});
    // Parsing without exceptions yields a discarded value for a bad body, in which "me" is not
    // found. A failed request or an unreadable answer therefore counts as a missing run.
    const json body = r ? json::parse(r->body, nullptr, false) : json();
    if (!body.contains("me") || body["me"]["score"] != a.points) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << accepted.size() << " accepted runs";
}

INSTANTIATE_TEST_SUITE_P(Engines, Durability, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zintra::test
