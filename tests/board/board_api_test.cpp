// The board's API through real HTTP on loopback, the same suite on each engine: SQLite in a
// fresh file, and Redis on a redis-server the test starts on a free port.
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sqlite3.h>
#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/secrets.h"
#include "tests/board/raw_connection.h"
#include "tests/board/server_process.h"
#include "tests/board/web_run.h"

namespace zintra::test {
namespace {

using nlohmann::json;

// A status of 0 means that no HTTP answer came. text keeps the raw bytes beside body, because
// recordings and metrics are not JSON and are compared as text.
struct Reply {
  int status = 0;
  json body;
  httplib::Headers headers;
  std::string text;
};

// "Amber Otter 42": two capitalised words and a number from 1 to 99.
bool generated_name(const std::string& name) {
  std::istringstream words(name);
  std::string first, second;
  int number = 0;
  const auto capitalised = [](const std::string& w) {
    // At least two letters, so "A" alone fails. The casts to unsigned char matter: the character
    // tests are undefined for a negative char.
    return w.size() > 1 && std::isupper(static_cast<unsigned char>(w[0])) &&
           std::all_of(w.begin() + 1, w.end(),
                       [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  };
  std::string rest;
  // The fourth read has to fail. For "Amber Otter 42x" the number takes 42, rest takes "x", and
  // the name is refused.
  return static_cast<bool>(words >> first >> second >> number) && !(words >> rest) &&
         capitalised(first) && capitalised(second) && number >= 1 && number <= 99;
}

// Sends one request at a time to the server and returns what came back, so a test can compare
// statuses without null checks. wait_s bounds both connecting and reading: a short one turns a
// late answer into status 0, which is how a test proves that the server replied promptly.
class Api {
 public:
  explicit Api(int port, int wait_s = 60) : client_("127.0.0.1", port) {
    client_.set_read_timeout(wait_s);
    client_.set_connection_timeout(wait_s);
  }

  Reply send(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& token = "", httplib::Headers headers = {},
             const std::string& type = "application/json") {
    // An empty token sends no Authorization header, so a caller leaves it out to ask as nobody.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Body and type go out with POST alone; a method not named here is sent as POST too.
    httplib::Result r = method == "GET"       ? client_.Get(path.c_str(), headers)
                        : method == "OPTIONS" ? client_.Options(path.c_str(), headers)
                        : method == "DELETE"
                            ? client_.Delete(path.c_str(), headers)
                            : client_.Post(path.c_str(), headers, body, type.c_str());
    Reply out;
    if (!r) return out;
    out.status = r->status;
    out.headers = r->headers;
    out.text = r->body;
    // With exceptions off, text that is not JSON gives a discarded value, so an empty 204 or a
    // recording does not end the test.
    out.body = json::parse(r->body, nullptr, false);
    return out;
  }
  std::string sign_in() { return send("POST", "/v1/players").body.value("token", ""); }

 private:
  httplib::Client client_;
};

// One engine's store, with a server on it.
struct Engine {
  std::string name;
  std::function<std::string(ScratchDir&)> store;
};

// Runs each test once per engine, on a store of its own: GoogleTest builds a new fixture for each
// test, and with it a new scratch directory or Redis server. The tests hold their BoardServer in a
// local variable, so it is destroyed before the fixture's store is. play is the shared way to a
// scored run; tests about a single step call the API directly.
class BoardApi : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "redis") {
      redis_ = std::make_unique<RedisServer>();
      store_ = redis_->address();
    } else {
      store_ = "sqlite:" + dir_.path_of("board.db");
    }
  }
  std::unique_ptr<BoardServer> server(std::vector<std::string> extra = {}) {
    auto s = std::make_unique<BoardServer>(store_, std::move(extra));
    return s;
  }

  // A run by the autoplay bot, played in real time as far as the server's clock goes, finished
  // and submitted: the answer.
  Reply play(BoardServer& board, Api& api, const std::string& token, double seconds,
             std::string* uploaded = nullptr) {
    // EXPECT, not ASSERT: a function that returns a value cannot use ASSERT. A failed start is
    // reported here and the run goes on without a valid id.
    const Reply started = api.send("POST", "/v1/runs", "", token);
    EXPECT_EQ(started.status, 201) << started.text;
    WebRun run;
    run.run_id = started.body.value("run_id", "");
    run.autoplay_seconds = seconds;
    const RecordedWebRun recorded = record_web_run(run);
    // Microseconds to the clock's milliseconds: a run of 8,000,000 us moves it by 8000, so the
    // finish comes as long after the start as the game lasted.
    board.set_time(board.time() + recorded.game_us / 1000);
    // The finish fixes hash and points before the upload, so the hash has to be taken from the
    // very bytes sent below.
    const Reply finished = api.send(
        "POST", "/v1/runs/" + run.run_id + "/finish",
        json{{"sha256", board::sha256_hex(recorded.bytes)}, {"points", recorded.points}}.dump(),
        token);
    EXPECT_EQ(finished.status, 200) << finished.text;
    board.set_time(board.time() + 300);
    if (uploaded != nullptr) *uploaded = recorded.bytes;
    return api.send("POST", "/v1/submissions?run_id=" + run.run_id, recorded.bytes, token, {},
                    "application/octet-stream");
  }

  ScratchDir dir_;
  std::unique_ptr<RedisServer> redis_;
  std::string store_;
};

TEST_P(BoardApi, PlayersSignInAndRenameWithGeneratedNames) {
  auto board = server();
  Api api(board->port());
  const Reply signed_in = api.send("POST", "/v1/players");
  ASSERT_EQ(signed_in.status, 201);
  const std::string token = signed_in.body["token"];
  EXPECT_TRUE(board::is_hex(token, 32));
  EXPECT_TRUE(board::is_hex(signed_in.body["id"].get<std::string>(), 16));
  EXPECT_TRUE(generated_name(signed_in.body["name"]));

  const Reply me = api.send("GET", "/v1/players/me", "", token);
  EXPECT_EQ(me.status, 200);
  EXPECT_EQ(me.body["id"], signed_in.body["id"]);
  const Reply renamed = api.send("POST", "/v1/players/me/name", "", token);
  EXPECT_EQ(renamed.status, 200);
  EXPECT_TRUE(generated_name(renamed.body["name"]));
  EXPECT_EQ(api.send("GET", "/v1/players/me", "", token).body["name"], renamed.body["name"]);

  // The token is kept only as its hash: the store's file or keys never hold it.
  EXPECT_EQ(board->errors().find(token), std::string::npos);
  // No header at all, a well-formed token that nobody was given, and a real one with a digit too
  // many: the last would pass if only the first 32 characters were compared.
  for (const std::string& bad : {std::string(), std::string(32, 'a'), token + "0"}) {
    EXPECT_EQ(api.send("GET", "/v1/players/me", "", bad).status, 401) << bad;
  }
}

TEST_P(BoardApi, RunsStartFinishOnceAndBelongToTheirPlayer) {
  auto board = server();
  Api api(board->port());
  const std::string token = api.sign_in();
  const std::string other = api.sign_in();
  const Reply started = api.send("POST", "/v1/runs", "", token);
  ASSERT_EQ(started.status, 201);
  // Exact equality works because the server goes by the clock the test sets.
  EXPECT_EQ(started.body["started_ms"], board->time());
  const std::string id = started.body["run_id"];
  const std::string finish = "/v1/runs/" + id + "/finish";
  const std::string good = json{{"sha256", std::string(64, 'a')}, {"points", 3}}.dump();
  // The order matters. The refused requests come before the finish, so its 200 also shows that
  // none of them used up the run; the same request again then gets 409. The big body is valid JSON
  // behind 5000 spaces, so size is the one thing wrong with it. The finish itself takes a made-up
  // hash, since no recording has been uploaded to compare at that step.
  const struct {
    const char* name;
    std::string path, body, token;
    int status;
  } cases[] = {
      {"no token", finish, good, "", 401},
      {"not json", finish, "{", token, 400},
      {"a short hash", finish, json{{"sha256", "ab"}, {"points", 3}}.dump(), token, 400},
      {"points as text", finish, json{{"sha256", std::string(64, 'a')}, {"points", "3"}}.dump(),
       token, 400},
      {"an unknown run", "/v1/runs/" + std::string(32, '0') + "/finish", good, token, 404},
      {"another player's run", finish, good, other, 403},
      {"a big body", finish, std::string(5000, ' ') + good, token, 413},
      {"the finish", finish, good, token, 200},
      {"a second finish", finish, good, token, 409},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(api.send("POST", c.path, c.body, c.token).status, c.status);
  }
}

TEST_P(BoardApi, AcceptedRunsRankWithTiesSharingARank) {
  auto board = server();
  Api api(board->port());
  const std::string first = api.sign_in();
  const std::string second = api.sign_in();
  const std::string third = api.sign_in();
  const Reply a = play(*board, api, first, 8);
  const Reply b = play(*board, api, second, 8);  // the same play: the same points
  const Reply c = play(*board, api, third, 16);
  ASSERT_EQ(a.body["verdict"], "accepted") << a.text;
  ASSERT_EQ(b.body["verdict"], "accepted") << b.text;
  ASSERT_EQ(c.body["verdict"], "accepted") << c.text;
  // The tie is a precondition, checked here so that a change in the bot's play fails on this line
  // and not as a puzzling rank below.
  ASSERT_EQ(a.body["points"], b.body["points"]);
  ASSERT_GT(c.body["points"], a.body["points"]);

  for (const char* scope : {"day", "week", "all"}) {
    SCOPED_TRACE(scope);
    // Asked with the second player's token, which is what puts "me" in the answer; without one it
    // is left out, as checked after the loop.
    const Reply read = api.send("GET", std::string("/v1/boards/") + scope + "?limit=3", "", second);
    ASSERT_EQ(read.status, 200) << read.text;
    EXPECT_EQ(read.body["players"], 3);
    std::vector<int> ranks;
    for (const json& e : read.body["top"])
      ranks.push_back(e["rank"]);
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(read.body["top"][0]["score"], c.body["points"]);
    EXPECT_EQ(read.body["me"]["rank"], 2);
    EXPECT_EQ(read.body["me"]["around"].size(), 3u);
  }
  EXPECT_EQ(api.send("GET", "/v1/boards/all?limit=1").body["top"].size(), 1u);
  EXPECT_FALSE(api.send("GET", "/v1/boards/all").body.contains("me"));
  // limit=1 was accepted just above, so 0 is the first value too low; 101 is too high and "ten" is
  // no number.
  for (const char* bad :
       {"/v1/boards/all?limit=0", "/v1/boards/all?limit=101", "/v1/boards/all?limit=ten"}) {
    EXPECT_EQ(api.send("GET", bad).status, 400) << bad;
  }
  EXPECT_EQ(api.send("GET", "/v1/boards/month").status, 404);

  // A later day has an empty day board, and the same week and all-time boards.
  board->set_time(board->time() + 24LL * 3600 * 1000);
  EXPECT_EQ(api.send("GET", "/v1/boards/day").body["players"], 0);
  EXPECT_EQ(api.send("GET", "/v1/boards/all").body["players"], 3);

  // What was accepted is there after a restart.
  EXPECT_EQ(board->stop(SIGTERM), 0);
  // The same object starts again on the same store, so the score read next came from what was
  // kept, not from the old process's memory. The port is asked for anew.
  board->start();
  Api again(board->port());
  EXPECT_EQ(again.send("GET", "/v1/boards/all").body["top"][0]["score"], c.body["points"]);
  const json stats = json::parse(board->stats());
  EXPECT_EQ(stats["boards"].size(), 3u);
}

TEST_P(BoardApi, EventsAreCountedPerDayFromABeacon) {
  auto board = server();
  Api api(board->port());
  for (const char* event : {"Highscore", "Highscore", "Twitter"}) {
    // What navigator.sendBeacon sends: text/plain, no token.
    EXPECT_EQ(
        api.send("POST", "/v1/events", json{{"event", event}}.dump(), "", {}, "text/plain").status,
        204);
  }
  // Well-formed JSON with an event the board does not count, then text that is not JSON. Neither
  // leaves a row in the stats below, where equal events of a day share one.
  EXPECT_EQ(api.send("POST", "/v1/events", R"({"event":"Email"})").status, 400);
  EXPECT_EQ(api.send("POST", "/v1/events", "Highscore").status, 400);
  const json stats = json::parse(board->stats());
  EXPECT_EQ(stats["events"], json::parse(R"([
    {"day":"2025-12-25","event":"Highscore","count":2},
    {"day":"2025-12-25","event":"Twitter","count":1}])"));
}

TEST_P(BoardApi, RoutesHealthMetricsAndCors) {
  auto board = server({"--origin", "https://zintra.example"});
  Api api(board->port());
  EXPECT_EQ(api.send("GET", "/healthz").body["status"], "ok");
  EXPECT_EQ(api.send("GET", "/v1/nothing").status, 404);
  EXPECT_EQ(api.send("GET", "/v1/players").status, 405);
  EXPECT_EQ(api.send("DELETE", "/v1/runs").status, 405);

  const Reply allowed =
      api.send("GET", "/v1/boards/all", "", "", {{"Origin", "https://zintra.example"}});
  EXPECT_EQ(
      httplib::detail::get_header_value(allowed.headers, "Access-Control-Allow-Origin", 0, ""),
      std::string("https://zintra.example"));
  // A browser asks this before a cross-origin POST with an Authorization header, and sends the
  // POST only if the answer allows that header.
  const Reply preflight =
      api.send("OPTIONS", "/v1/runs", "", "",
               {{"Origin", "https://zintra.example"}, {"Access-Control-Request-Method", "POST"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_NE(std::string(httplib::detail::get_header_value(preflight.headers,
                                                          "Access-Control-Allow-Headers", 0, "")),
            "");
  const Reply foreign =
      api.send("GET", "/v1/boards/all", "", "", {{"Origin", "https://other.example"}});
  EXPECT_FALSE(foreign.headers.count("Access-Control-Allow-Origin"));

  const std::string metrics = api.send("GET", "/metrics").text;
  // The label holds the route's pattern, not the path asked for, so day, week and all count under
  // one route.
  EXPECT_NE(
      metrics.find("zintra_board_requests_total{route=\"/v1/boards/{scope}\",status=\"200\"}"),
      std::string::npos);
  // Nothing was uploaded in this test, so the series has to be there before the first
  // verification.
  EXPECT_NE(metrics.find("zintra_board_verification_seconds_count"), std::string::npos);
  EXPECT_EQ(board->stop(SIGTERM), 0);
}

TEST_P(BoardApi, LimitsAnswerWithTheirStatus) {
  auto board = server({"--rate-sign-in", "3", "--sign-in-burst", "0", "--rate-player", "5"});
  Api api(board->port());
  std::string token;
  for (int i = 0; i < 3; ++i)
    token = api.sign_in();
  const Reply refused = api.send("POST", "/v1/players");
  EXPECT_EQ(refused.status, 429);
  // The default "0" makes a missing header fail this comparison; an empty string would make stoi
  // throw.
  EXPECT_GE(std::stoi(httplib::detail::get_header_value(refused.headers, "Retry-After", 0, "0")),
            1);
  // Over 1 MiB is refused unread; it takes one of the player's five requests.
  const Reply big = api.send("POST", "/v1/submissions", std::string((1 << 20) + 1, 'x'), token, {},
                             "application/octet-stream");
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.body["reason"], "too_large");
  int limited = 0;
  for (int i = 0; i < 8; ++i)
    limited += api.send("GET", "/v1/players/me", "", token).status == 429 ? 1 : 0;
  // Five requests a player: the big upload took one, four of these eight reads pass and the other
  // four get 429.
  EXPECT_EQ(limited, 4);
  httplib::Headers huge{{"X-Filler", std::string(10000, 'a')}};
  // Any 4xx will do, such as 431 / 100 = 4; a connection cut without an answer gives 0 and fails.
  EXPECT_EQ(api.send("GET", "/healthz", "", "", huge).status / 100, 4);
}

std::string header_of(const Reply& reply, const char* name) {
  return httplib::detail::get_header_value(reply.headers, name, 0, "");
}

TEST_P(BoardApi, KeptRunsCanBeWatchedByAnyoneUntilTheyLeaveEveryTop) {
  auto board = server({"--watched", "1"});
  Api api(board->port());
  const std::string first = api.sign_in();
  const std::string second = api.sign_in();
  std::string bytes;
  const Reply a = play(*board, api, first, 8, &bytes);
  ASSERT_EQ(a.body["verdict"], "accepted") << a.text;
  const std::string run_id = a.body["run_id"];
  const json row = api.send("GET", "/v1/boards/all").body["top"][0];
  EXPECT_EQ(row["run_id"], run_id);
  EXPECT_EQ(row["watchable"], true);
  EXPECT_GT(row["played_ms"].get<std::int64_t>(), 0);

  // No token needed; the exact bytes, a strong tag and a long cache life.
  const std::string path = "/v1/runs/" + run_id + "/recording";
  const Reply fetched = api.send("GET", path);
  ASSERT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.text, bytes);
  const std::string tag = header_of(fetched, "ETag");
  EXPECT_EQ(tag, '"' + board::sha256_hex(bytes) + '"');
  EXPECT_NE(header_of(fetched, "Cache-Control").find("max-age=31536000"), std::string::npos);
  // Sending the tag back says the client still has these bytes, so the answer is 304 with no body.
  const Reply again = api.send("GET", path, "", "", {{"If-None-Match", tag}});
  EXPECT_EQ(again.status, 304);
  EXPECT_EQ(again.text, "");
  // A recording holds the game's input, frame times and checks: nothing of who sent it.
  for (const std::string& secret : {first, std::string("127.0.0.1")})
    EXPECT_EQ(fetched.text.find(secret), std::string::npos) << secret;
  EXPECT_EQ(fetched.text.find(
                json::parse(api.send("GET", "/v1/players/me", "", first).text).value("id", "?")),
            std::string::npos);
  // One id is not hex, the other is well-formed but belongs to no run; both get the same 404.
  for (const char* bad :
       {"/v1/runs/nothex/recording", "/v1/runs/0123456789abcdef0123456789abcdef/recording"})
    EXPECT_EQ(api.send("GET", bad).status, 404) << bad;

  // A better run takes the one watched place: the first run leaves the store.
  const Reply b = play(*board, api, second, 16);
  ASSERT_EQ(b.body["verdict"], "accepted") << b.text;
  ASSERT_GT(b.body["points"], a.body["points"]);
  EXPECT_EQ(api.send("GET", path).status, 404);
  const json rows = api.send("GET", "/v1/boards/all").body["top"];
  EXPECT_EQ(rows[0]["watchable"], true);
  // Losing the recording does not cost the place: the first run is still ranked, only no longer
  // watchable.
  EXPECT_EQ(rows[1]["watchable"], false);
  EXPECT_EQ(
      api.send("GET", "/v1/runs/" + b.body["run_id"].get<std::string>() + "/recording").status,
      200);
}

TEST_P(BoardApi, ADeletedPlayerIsGoneFromEveryBoard) {
  auto board = server({"--origin", "https://zintra.example"});
  Api api(board->port());
  const std::string gone = api.sign_in();
  const std::string stays = api.sign_in();
  const Reply a = play(*board, api, gone, 8);
  ASSERT_EQ(play(*board, api, stays, 8).body["verdict"], "accepted");
  ASSERT_EQ(a.body["verdict"], "accepted") << a.text;
  // A cross-origin DELETE needs a preflight, and the browser goes on only if the answer lists the
  // method.
  EXPECT_NE(header_of(api.send("OPTIONS", "/v1/players/me", "", "",
                               {{"Origin", "https://zintra.example"},
                                {"Access-Control-Request-Method", "DELETE"}}),
                      "Access-Control-Allow-Methods")
                .find("DELETE"),
            std::string::npos);
  // Without a token nothing is deleted: the same call with the token still finds a player and gets
  // 204.
  EXPECT_EQ(api.send("DELETE", "/v1/players/me").status, 401);
  EXPECT_EQ(api.send("DELETE", "/v1/players/me", "", gone).status, 204);
  EXPECT_EQ(api.send("GET", "/v1/players/me", "", gone).status, 401);
  EXPECT_EQ(
      api.send("GET", "/v1/runs/" + a.body["run_id"].get<std::string>() + "/recording").status,
      404);
  for (const char* scope : {"day", "week", "all"}) {
    const json read = api.send("GET", std::string("/v1/boards/") + scope).body;
    EXPECT_EQ(read["players"], 1) << scope;
    EXPECT_EQ(read["top"].size(), 1u) << scope;
  }
}

TEST_P(BoardApi, RecordingsCountInTheAddressLimit) {
  auto board = server({"--rate-address", "3"});
  Api api(board->port());
  int limited = 0;
  for (int i = 0; i < 5; ++i) {
    const Reply r = api.send("GET", "/v1/runs/0123456789abcdef0123456789abcdef/recording");
    // Three requests fit the limit and the last two do not. The run id is unknown, so a request
    // counts whether or not a recording is found.
    limited += r.status == 429 ? 1 : 0;
  }
  EXPECT_EQ(limited, 2);
}

// Requests no honest client sends: each is refused with the API's JSON, and its connection
// closed, so nothing after it on the connection is ever read as a request.
TEST_P(BoardApi, HostileRequestsAreRefusedAndClosed) {
  auto board = server();
  const std::string token = Api(board->port()).sign_in();
  const std::string host = "Host: board\r\n";
  std::string many_headers;
  // Each line is about 35 bytes, but 300 of them come to 10,690, over 8 KiB (8192): the sum is
  // refused, not a single header.
  for (int i = 0; i < 300; ++i)
    many_headers += "X-Filler-" + std::to_string(i) + ": " + std::string(20, 'a') + "\r\n";
  // A whole second request, placed behind a malformed one. If the server misjudged where the first
  // ends, it would take this one for a request of its own.
  const std::string smuggled = "GET /v1/players/me HTTP/1.1\r\n" + host + "\r\n";
  // Several cases turn on where a request ends. With lengths 2 and 40, the body is either {} or
  // reaches into the request behind it, so neither may be chosen. A 23-digit length does not fit
  // in 64 bits. The long URL comes without the rest of its head and the 50,000,000-byte body is
  // never sent, so both must be refused from what has arrived. 1,100,000 is over the upload limit
  // of 1,048,576, so Expect gets 413 and not 100.
  const struct {
    const char* name;
    std::string request;
    int status;
    const char* error;  // the error code, or the verdict's reason
  } cases[] = {
      {"headers over 8 KiB in all", "GET /healthz HTTP/1.1\r\n" + host + many_headers + "\r\n", 431,
       "headers_too_large"},
      {"a 10 KB URL", "GET /v1/boards/all?x=" + std::string(10000, 'a') + " HTTP/1.1\r\n", 414,
       "uri_too_long"},
      {"a length with a chunked body",
       "POST /v1/events HTTP/1.1\r\n" + host +
           "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + smuggled,
       400, "bad_request"},
      {"two different lengths",
       "POST /v1/events HTTP/1.1\r\n" + host + "Content-Length: 2\r\nContent-Length: 40\r\n\r\n{}" +
           smuggled,
       400, "bad_request"},
      {"a space before a colon",
       "POST /v1/events HTTP/1.1\r\n" + host + "Content-Length : 40\r\n\r\n" + smuggled, 400,
       "bad_request"},
      {"a folded header", "GET /healthz HTTP/1.1\r\n" + host + "X-A: 1\r\n 2\r\n\r\n", 400,
       "bad_request"},
      {"bare line feeds", "GET /healthz HTTP/1.1\nHost: board\n\n", 400, "bad_request"},
      {"a negative length", "POST /v1/events HTTP/1.1\r\n" + host + "Content-Length: -1\r\n\r\n",
       400, "bad_request"},
      {"a 23-digit length",
       "POST /v1/events HTTP/1.1\r\n" + host + "Content-Length: 12345678901234567890123\r\n\r\n",
       400, "bad_request"},
      {"a bad request line", "HELLO\r\n\r\n", 400, "bad_request"},
      {"a body over the limit, not sent",
       "POST /v1/events HTTP/1.1\r\n" + host + "Content-Length: 50000000\r\n\r\n", 413,
       "too_large"},
      {"Expect on an upload over the limit",
       "POST /v1/submissions HTTP/1.1\r\n" + host + "Authorization: Bearer " + token +
           "\r\nContent-Length: 1100000\r\nExpect: 100-continue\r\n\r\n",
       413, "too_large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(board->port());
    ASSERT_TRUE(connection.send(c.request));
    const std::string answer = connection.answer(std::chrono::seconds(5));
    EXPECT_EQ(status_of(answer), c.status) << answer.substr(0, 200);
    const json body = json::parse(body_of(answer), nullptr, false);
    // A refused upload answers with a verdict, whose reason stands in for the error code.
    EXPECT_EQ(body.value("error", body.value("reason", "")), c.error) << body_of(answer);
    EXPECT_TRUE(connection.closed_within(std::chrono::seconds(5)));
  }

  // Within the limit, Expect is answered 100 Continue and the body is read.
  RawConnection expecting(board->port());
  const std::string event = R"({"event":"Twitter"})";
  // Only the head goes out here; the body waits for the 100, as a client that sends Expect does.
  ASSERT_TRUE(expecting.send("POST /v1/events HTTP/1.1\r\n" + host + "Content-Length: " +
                             std::to_string(event.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
  EXPECT_EQ(status_of(expecting.answer(std::chrono::seconds(5))), 100);
  ASSERT_TRUE(expecting.send(event));
  EXPECT_EQ(status_of(expecting.answer(std::chrono::seconds(5))), 204);
}

// Clients that hold connections open cost the server no thread: a read is answered at once
// beside 300 of them, a trickled head and a slow body are cut, and when every place is held
// by a request in progress the next connection is refused and counted.
TEST_P(BoardApi, SlowClientsAreCutAndStarveNoOne) {
  auto board = server();
  const int port = board->port();
  std::vector<std::unique_ptr<RawConnection>> halves;
  for (int i = 0; i < 300; ++i) {
    halves.push_back(std::make_unique<RawConnection>(port));
    ASSERT_TRUE(halves.back()->send("GET /v1/boards/all HTTP/1.1\r\nHost: board\r\n"));
  }
  RawConnection trickle(port);
  ASSERT_TRUE(trickle.send("GET /healthz HTTP/1.1\r\nHost: board\r\n"));
  RawConnection slow_body(port);
  ASSERT_TRUE(
      slow_body.send("POST /v1/events HTTP/1.1\r\nHost: board\r\nContent-Length: 4000\r\n\r\n{"));

  // With a wait of 1 s, an answer held up by the open connections would come back as 0.
  EXPECT_EQ(Api(port, 1).send("GET", "/v1/boards/all").status, 200);

  // A header line a second: the head's 10 s end it, whatever comes.
  for (int second = 0; second < 11 && !trickle.closed(); ++second) {
    if (!trickle.send("X-Trickle: 1\r\n")) break;
    (void)trickle.closed_within(std::chrono::seconds(1));
  }
  EXPECT_TRUE(trickle.closed());
  // The body has been waiting for as long as the head, so one more second is enough. Its status is
  // 0: it is cut without an answer.
  EXPECT_TRUE(slow_body.closed_within(std::chrono::seconds(1)));
  EXPECT_EQ(status_of(slow_body.answer(std::chrono::milliseconds(0))), 0);
}

// When every place is held by a request in progress, the next connection is refused and
// counted. (A place held by a client with nothing sent yet would make way instead.)
TEST_P(BoardApi, TheConnectionOverTheLimitIsRefused) {
  auto board = server();
  const int port = board->port();
  // Signed in first: once the uploads hold the places, no further request would get in.
  const std::string token = Api(port).sign_in();
  std::vector<std::unique_ptr<RawConnection>> uploads;
  for (int i = 0; i < 256; ++i) {
    uploads.push_back(std::make_unique<RawConnection>(port));
    // 1,000,000 bytes are under the limit of 1,048,576, so each upload is let in with 100 and then
    // keeps its place, waiting for a body that never comes.
    ASSERT_TRUE(uploads.back()->send(
        "POST /v1/submissions HTTP/1.1\r\nHost: board\r\nAuthorization: Bearer " + token +
        "\r\nContent-Length: 1000000\r\nExpect: 100-continue\r\n\r\n"));
    // Its head is read: from now on it is an upload under way.
    ASSERT_EQ(status_of(uploads.back()->answer(std::chrono::seconds(5))), 100) << i;
  }
  RawConnection over(port);
  (void)over.send("GET /livez HTTP/1.1\r\nHost: board\r\n\r\n");
  EXPECT_EQ(status_of(over.answer(std::chrono::seconds(5))), 0);
  EXPECT_TRUE(over.closed());
  uploads.clear();
  std::string metrics;
  for (int attempt = 0; attempt < 50 && metrics.empty(); ++attempt)
    metrics = Api(port, 1).send("GET", "/metrics").text;
  // The tries to read the metrics while the uploads close may be refused too.
  const std::string name = "\nzintra_board_connections_refused_total ";
  // The newline in front and the space behind match the sample's own line, not the HELP and TYPE
  // lines, which hold the name further in.
  const std::size_t at = metrics.find(name);
  ASSERT_NE(at, std::string::npos) << metrics;
  EXPECT_GE(std::stoi(metrics.substr(at + name.size())), 1);
}

// An upload that names no run of its own player costs no replay: the verification counter
// moves only for the owner's upload.
TEST_P(BoardApi, CostlyUploadsAreRefusedWithoutAReplay) {
  auto board = server();
  Api api(board->port());
  const std::string owner = api.sign_in();
  const std::string thief = api.sign_in();
  WebRun run;
  run.run_id = api.send("POST", "/v1/runs", "", owner).body.value("run_id", "");
  run.autoplay_seconds = 4;
  const RecordedWebRun recorded = record_web_run(run);
  // The clock moves by the length of the game, but no finish is sent: the owner's upload is
  // accepted without one.
  board->set_time(board->time() + recorded.game_us / 1000);
  const auto verifications = [&api] {
    const std::string text = api.send("GET", "/metrics").text;
    const std::string name = "zintra_board_verification_seconds_count ";
    const std::size_t at = text.find(name);
    // -1 for a missing counter keeps it apart from a real 0, which the test expects after the
    // refusals.
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size()));
  };
  // The same good recording each time; what differs is the run it names and who sends it, so the
  // reason must come from those.
  const struct {
    const char* name;
    std::string query, token, reason;
  } refusals[] = {
      {"no run named", "", owner, "untimed"},
      {"a run never issued", "?run_id=" + std::string(32, '0'), owner, "untimed"},
      {"another player's run", "?run_id=" + run.run_id, thief, "not_your_run"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    const Reply refused = api.send("POST", "/v1/submissions" + r.query, recorded.bytes, r.token, {},
                                   "application/octet-stream");
    EXPECT_EQ(refused.body["reason"], r.reason) << refused.text;
  }
  EXPECT_EQ(verifications(), 0);
  const Reply accepted = api.send("POST", "/v1/submissions?run_id=" + run.run_id, recorded.bytes,
                                  owner, {}, "application/octet-stream");
  EXPECT_EQ(accepted.body["reason"], "ok") << accepted.text;
  EXPECT_EQ(verifications(), 1);
}

// Readiness follows the store; liveness only the process.
TEST_P(BoardApi, HealthFollowsTheStore) {
  auto board = server();
  Api api(board->port());
  EXPECT_EQ(api.send("GET", "/healthz").status, 200);
  // Redis goes away; an SQLite file is held by another writer, as a stuck backup would hold it.
  sqlite3* holder = nullptr;
  if (redis_) {
    redis_->stop();
  } else {
    ASSERT_EQ(sqlite3_open(dir_.path_of("board.db").c_str(), &holder), SQLITE_OK);
    // Holds the write lock until the COMMIT below, so the server cannot write to the file.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // The last probe is kept for a second, and a held file is waited for a few.
  const auto health_becomes = [&api](int status) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Reply health;
    // status starts at 0, so at least one request goes out. At the deadline the last answer is
    // returned, and the caller's check then shows the status it had.
    while (health.status != status && std::chrono::steady_clock::now() < until)
      health = api.send("GET", "/healthz");
    return health;
  };
  const Reply down = health_becomes(503);
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.body["status"], "store_unavailable");
  EXPECT_EQ(api.send("GET", "/livez").body["status"], "live");
  // Only the SQLite file is given back; there the server has to recover without a restart. The
  // Redis test ends with its store stopped.
  if (holder != nullptr) {
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(health_becomes(200).status, 200);
  }
}

// The name function gives suffixes such as /redis; GoogleTest allows letters, digits and
// underscores there and wants each name once.
INSTANTIATE_TEST_SUITE_P(Engines, BoardApi, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zintra::test
