/*
 * Builds each HTTP request by hand and passes it straight to the service's handler, with no socket
 * between. Every helper goes through call, which returns the status, the parsed JSON and the raw
 * response together. The token from sign_in goes into start_run, and the run id from that into the
 * paths of finish, witness and submit. Helpers that return a string give an empty one when the
 * JSON object they get back lacks the field.
 */
#include "tests/board/board_harness.h"

#include "board/sign_in_work.h"
#include "tests/support/game_session.h"

namespace zintra::test {

// Members are built in the header's order, not this list's: the directory before the store, and
// the service last, since it takes the store, clock and pool.
BoardHarness::BoardHarness(board::BoardSettings settings)
    : store(dir.path_of("board.db")),
      pool(2, 8),
      service(store, clock, game_files(), pool, std::move(settings)) {}

Answer BoardHarness::call(const std::string& method, const std::string& path,
                          const std::string& body, const std::string& token,
                          const std::string& address) {
  board::HttpRequest request;
  request.method = method;
  const std::size_t question = path.find('?');
  request.path = path.substr(0, question);
  if (question != std::string::npos) {
    // Holds one pair only: "/v1/submissions?run_id=r1" gives run_id = "r1", and a second pair
    // after "&" would stay inside the value.
    const std::string query = path.substr(question + 1);
    const std::size_t equals = query.find('=');
    request.query[query.substr(0, equals)] =
        equals == std::string::npos ? "" : query.substr(equals + 1);
  }
  if (!token.empty()) request.headers["authorization"] = "Bearer " + token;
  request.body = body;
  request.address = address;
  Answer a;
  a.raw = service.handle(request);
  a.status = a.raw.status;
  // A body that is not JSON gives a discarded value here instead of throwing, so tests can still
  // check the status.
  a.body = nlohmann::json::parse(a.raw.body, nullptr, false);
  return a;
}

// Pays the board's proof of work as the page does, when it asks one.
std::string BoardHarness::sign_in() {
  const Answer asked = call("GET", "/v1/players/challenge");
  const std::string challenge = asked.body.value("challenge", "");
  const int bits = asked.body.value("bits", 0);
  if (bits == 0) return call("POST", "/v1/players").body.value("token", "");
  int nonce = 0;
  while (!board::has_leading_zero_bits(challenge + ":" + std::to_string(nonce), bits))
    ++nonce;
  const nlohmann::json work{{"challenge", challenge}, {"nonce", std::to_string(nonce)}};
  return call("POST", "/v1/players", work.dump()).body.value("token", "");
}

std::string BoardHarness::start_run(const std::string& token) {
  return call("POST", "/v1/runs", "", token).body.value("run_id", "");
}

Answer BoardHarness::finish(const std::string& token, const std::string& run_id,
                            const std::string& sha256, int points) {
  return call("POST", "/v1/runs/" + run_id + "/finish",
              nlohmann::json{{"sha256", sha256}, {"points", points}}.dump(), token);
}

std::string BoardHarness::witness(const std::string& token, const std::string& run_id,
                                  const std::string& state) {
  return call("POST", "/v1/runs/" + run_id + "/progress", nlohmann::json{{"state", state}}.dump(),
              token)
      .body.value("mark", "");
}

Answer BoardHarness::submit(const std::string& token, const std::string& run_id,
                            const std::string& recording) {
  return call("POST", "/v1/submissions?run_id=" + run_id, recording, token);
}

}  // namespace zintra::test
