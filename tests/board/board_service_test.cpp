// The routes' own rules, without sockets: who counts as the client for the address limits.
#include <gtest/gtest.h>

#include "board/sign_in_work.h"
#include "tests/board/board_harness.h"

namespace zintra::test {
namespace {

// Sign-ins are limited per address; only a trusted proxy may say who the client is.
TEST(BoardService, OnlyATrustedProxyNamesTheClient) {
  board::BoardSettings settings;
  settings.sign_ins_per_hour = 1;
  settings.sign_in_burst = 0;
  settings.sign_in_work_bits = 0;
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

// A nonce that makes the challenge's proof hold, as the page finds it.
std::string solved(const std::string& challenge, int bits) {
  int nonce = 0;
  while (!board::has_leading_zero_bits(challenge + ":" + std::to_string(nonce), bits))
    ++nonce;
  return std::to_string(nonce);
}

std::string work(const std::string& challenge, const std::string& nonce) {
  return nlohmann::json{{"challenge", challenge}, {"nonce", nonce}}.dump();
}

// A new player pays the proof of work once per challenge, within the challenge's life; a
// proof that fails costs the address none of its allowance.
TEST(BoardService, ANewPlayerPaysTheProofOfWorkOncePerChallenge) {
  board::BoardSettings settings;
  settings.sign_in_work_bits = 10;
  settings.sign_ins_per_hour = 1;
  settings.sign_in_burst = 3;
  BoardHarness board(settings);
  const auto challenge = [&board] {
    const Answer asked = board.call("GET", "/v1/players/challenge");
    EXPECT_EQ(asked.status, 200);
    EXPECT_EQ(asked.body.value("bits", 0), 10);
    return asked.body.value("challenge", "");
  };
  const std::string old = challenge();
  const std::string old_nonce = solved(old, 10);
  board.clock.now += 11 * 60 * 1000;  // past the old one's life
  const std::string first = challenge();
  const std::string good = solved(first, 10);
  std::string wrong = "0";
  while (board::has_leading_zero_bits(first + ":" + wrong, 10))
    wrong += "0";
  const std::string fresh = challenge();
  const struct {
    const char* name;
    std::string body;
    int status;
  } cases[] = {
      {"no proof", "", 403},
      {"a proof that does not hold", work(first, wrong), 403},
      {"a challenge the board never gave", work("12.zz", "1"), 403},
      {"a nonce that is no number", work(first, "x1"), 403},
      {"an expired challenge", work(old, old_nonce), 403},
      {"a proof that holds", work(first, good), 201},
      {"the same proof again", work(first, good), 403},
      {"a fresh one", work(fresh, solved(fresh, 10)), 201},
  };
  for (const auto& c : cases) {
    const Answer a = board.call("POST", "/v1/players", c.body);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.raw.body;
  }
  // Of the burst of three, the refusals took nothing: one is left.
  const std::string last = challenge();
  EXPECT_EQ(board.call("POST", "/v1/players", work(last, solved(last, 10))).status, 201);
  const std::string over = challenge();
  const Answer refused = board.call("POST", "/v1/players", work(over, solved(over, 10)));
  EXPECT_EQ(refused.status, 429);
}

// Many players behind one address: a burst well past the hourly refill, then one new player
// every few minutes.
TEST(BoardService, AnAddressGetsABurstOfSignInsThenASlowRefill) {
  board::BoardSettings settings;
  settings.sign_in_work_bits = 0;
  settings.sign_ins_per_hour = 20;
  settings.sign_in_burst = 60;
  BoardHarness board(settings);
  int made = 0;
  while (made < 100 && board.call("POST", "/v1/players").status == 201)
    ++made;
  EXPECT_EQ(made, 60);
  const Answer refused = board.call("POST", "/v1/players");
  EXPECT_EQ(refused.status, 429);
  std::string wait;
  for (const auto& [name, value] : refused.raw.headers) {
    if (name == "Retry-After") wait = value;
  }
  EXPECT_EQ(wait, "180");  // an hour over twenty
}

}  // namespace
}  // namespace zintra::test
