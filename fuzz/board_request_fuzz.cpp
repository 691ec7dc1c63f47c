// The board's request decoding: any method, path, query, headers and body get an answer with a
// status the API names, a JSON body where it says JSON, and never a token or a crash.
//
// Input: a request line "METHOD PATH[?NAME=VALUE]", header lines "Name: value", a blank
// line, then the body.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/board_service.h"
#include "board/sqlite_store.h"
#include "fuzz/property.h"
#include "tools/headless/asset_folder.h"

namespace zintra::fuzz {
namespace {

// Time stands still, so nothing the service measures by this clock differs from one run to the
// next.
class FixedClock final : public board::BoardClock {
 public:
  std::int64_t now_ms() override { return 1'766'620'800'000; }
};

// Members are built in the order they are declared, so service must stay last: its constructor
// takes the store, clock and pool. The store is SQLite's in-memory database, which leaves no file
// behind.
struct Board {
  Board() : store(":memory:"), pool(1, 4), service(store, clock, files(), pool, settings()) {}

  static const GameFiles& files() {
    static const Result<GameFiles> loaded = load_asset_folder(source_asset_dir());
    require(loaded.ok(), "the game's files load");
    return *loaded;
  }
  static board::BoardSettings settings() {
    board::BoardSettings s;
    s.origins = {"https://zintra.example"};
    // High enough that a long run of inputs, all from one address, keeps reaching the code behind
    // the rate limits.
    s.address_per_minute = s.player_per_minute = s.sign_ins_per_hour = 1e9;
    s.submissions_per_minute = 1e9;
    s.replay.max_frames = 20'000;
    return s;
  }

  FixedClock clock;
  board::SqliteStore store;
  board::VerificationPool pool;
  board::BoardService service;
};

board::HttpRequest decode(std::string_view input) {
  board::HttpRequest r;
  // Takes the text up to the next newline and drops both from input. The min calls cover a last
  // line with no newline, where npos becomes the input's length. An exhausted input gives an empty
  // string, which also ends the header loop below.
  const auto line = [&input] {
    const std::size_t end = std::min(input.find('\n'), input.size());
    std::string out(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
    return out;
  };
  const std::string first = line();
  const std::size_t space = first.find(' ');
  r.method = first.substr(0, space);
  std::string target = space == std::string::npos ? "/" : first.substr(space + 1);
  if (const std::size_t q = target.find('?'); q != std::string::npos) {
    // Only the first '=' splits, and '&' isn't special: "/a?n=1&m=2" gives the path "/a" and n the
    // value "1&m=2".
    const std::string query = target.substr(q + 1);
    const std::size_t equals = query.find('=');
    r.query[query.substr(0, equals)] = equals == std::string::npos ? "" : query.substr(equals + 1);
    target.resize(q);
  }
  r.path = target;
  for (std::string h = line(); !h.empty(); h = line()) {
    const std::size_t colon = h.find(':');
    if (colon == std::string::npos) continue;
    std::string name = h.substr(0, colon);
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Skips the colon and the one character after it. For "a:" colon + 2 is 3 but the size is 2,
    // so min keeps substr from throwing.
    r.headers[name] = h.substr(std::min(h.size(), colon + 2));
  }
  r.body = std::string(input);
  r.address = "127.0.0.1";
  return r;
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zintra::fuzz;
  // Built on the first input and shared by the rest, so what one request stores is there for later
  // ones.
  static Board board;
  static const std::set<int> statuses{200, 201, 204, 400, 401, 403, 404,
                                      405, 409, 413, 422, 429, 503};
  const zintra::board::HttpRequest request =
      decode(std::string_view(reinterpret_cast<const char*>(data), size));
  const zintra::board::HttpResponse response = board.service.handle(request);
  require(statuses.count(response.status) == 1, "the status is one the API names");
  if (response.content_type == "application/json") {
    // With exceptions turned off, a failed parse returns a discarded value instead of throwing.
    require(!nlohmann::json::parse(response.body, nullptr, false).is_discarded(),
            "a JSON answer parses");
  }
  // A token is shown only by a sign-in's answer.
  const bool signs_in = request.method == "POST" && response.status == 201 &&
                        response.body.find("\"token\"") != std::string::npos;
  require(signs_in || response.body.find("\"token\"") == std::string::npos,
          "no other answer carries a token");
  return 0;
}
