// The routes' own rules, without sockets: who counts as the client for the address limits.
#include <gtest/gtest.h>

#include "tests/board/board_harness.h"

namespace zintra::test {
namespace {

// Sign-ins are limited per address; only a trusted proxy may say who the client is.
TEST(BoardService, OnlyATrustedProxyNamesTheClient) {
  board::BoardSettings settings;
  settings.sign_ins_per_hour = 1;
  settings.trusted_proxies = {"10.0.0.1"};
  BoardHarness board(settings);
  const auto sign_in = [&board](const std::string& peer, const std::string& forwarded) {
    board::HttpRequest r;
    r.method = "POST";
    r.path = "/v1/players";
    r.address = peer;
    if (!forwarded.empty()) r.headers["x-forwarded-for"] = forwarded;
    return board.service.handle(r).status;
  };
  const struct {
    const char* name;
    std::string peer, forwarded;
    int status;
  } cases[] = {
      {"a client through the proxy", "10.0.0.1", "198.51.100.7", 201},
      {"another client through it", "10.0.0.1", "203.0.113.9, 198.51.100.8", 201},
      {"the first client again", "10.0.0.1", "198.51.100.7", 429},
      {"a peer naming a new client", "192.0.2.1", "198.51.100.99", 201},
      {"the same peer naming another", "192.0.2.1", "198.51.100.100", 429},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign_in(c.peer, c.forwarded), c.status) << c.name;
  }
}

}  // namespace
}  // namespace zintra::test
