#include "tests/board/board_harness.h"

#include "tests/support/game_session.h"

namespace zintra::test {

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
  a.body = nlohmann::json::parse(a.raw.body, nullptr, false);
  return a;
}

std::string BoardHarness::sign_in() {
  return call("POST", "/v1/players").body.value("token", "");
}

std::string BoardHarness::start_run(const std::string& token) {
  return call("POST", "/v1/runs", "", token).body.value("run_id", "");
}

Answer BoardHarness::finish(const std::string& token, const std::string& run_id,
                            const std::string& sha256, int points) {
  return call("POST", "/v1/runs/" + run_id + "/finish",
              nlohmann::json{{"sha256", sha256}, {"points", points}}.dump(), token);
}

Answer BoardHarness::submit(const std::string& token, const std::string& run_id,
                            const std::string& recording) {
  return call("POST", "/v1/submissions?run_id=" + run_id, recording, token);
}

}  // namespace zintra::test
