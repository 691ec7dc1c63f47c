/*
 * Answers the board server's HTTP requests, from sign-in to scores. handle() finds the request's
 * row in the route table, route() applies that row's rate limits and token check, and the row's
 * handler works through the store. A run goes from start_run() through optional witness marks and
 * an optional finish notice to submit(), which has the verification pool replay the recording and
 * then judges the result. The store has the last word on whether a run is still open:
 * record_score() takes an accepted one and spend_run() closes a refused one, and either may report
 * that another upload came first.
 */
#include "board/board_service.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "board/calendar.h"
#include "board/player_names.h"
#include "board/run_judge.h"
#include "board/secrets.h"

namespace zintra::board {
namespace {

using nlohmann::json;

// Sizes are in bytes, and hex text takes two characters a byte: a run id is 32 characters long,
// and the checks below ask for exactly 2 * run_id_bytes.
constexpr std::size_t player_id_bytes = 8;
constexpr std::size_t run_id_bytes = 16;
constexpr std::size_t token_bytes = 16;  // 128 bits
constexpr int most_board_entries = 100;
constexpr int entries_around = 5;

HttpResponse answer(int status, const json& body) {
  HttpResponse r;
  r.status = status;
  r.body = body.dump();
  return r;
}

HttpResponse error(int status, const std::string& code, const std::string& detail) {
  return error_response(status, code, detail);
}

// The wait comes from a limiter and goes out as Retry-After, which HTTP reads as seconds.
HttpResponse too_many(std::int64_t retry_after) {
  HttpResponse r = error(429, "rate_limited", "too many requests; try again later");
  r.headers.emplace_back("Retry-After", std::to_string(retry_after));
  return r;
}

// Empty parts are dropped, so "/v1//runs/" and "/v1/runs" both give {"v1", "runs"} and "/" gives
// none. match() relies on this when it looks at a part's first character.
std::vector<std::string> split_path(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t slash = path.find('/', at);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The three run fields come together or not at all: an entry without a run id has no recording to
// look for in the kept set.
json entry_json(const BoardEntry& e, const std::set<std::string>& kept) {
  json out{{"rank", e.rank}, {"id", e.player_id}, {"name", e.name}, {"score", e.score}};
  if (!e.run_id.empty()) {
    out["run_id"] = e.run_id;
    out["played_ms"] = e.played_ms;
    out["watchable"] = kept.contains(e.run_id);
  }
  return out;
}

// A JSON object body, or nothing when it is not one.
std::optional<json> object_body(const std::string& body) {
  // With the last argument false, bad JSON gives a discarded value instead of an exception. A
  // throw would reach handle() and answer 503, where the callers want to send their own 4xx.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// period is the label the client sees and board is the store's key. The "day:" and "week:"
// prefixes keep the two kinds of key apart.
struct Period {
  std::string period;
  std::string board;
};

// The caller picks the moment: accepted() passes the run's start, while board() and
// keep_watchable() pass the present. An unknown scope gives nothing, which board() turns into a
// 404.
std::optional<Period> period_of(const std::string& scope, std::int64_t at_ms) {
  if (scope == "day") return Period{utc_day(at_ms), "day:" + utc_day(at_ms)};
  if (scope == "week") return Period{iso_week(at_ms), "week:" + iso_week(at_ms)};
  if (scope == "all") return Period{"all", "all"};
  return std::nullopt;
}

// Each name here must be one period_of() knows, because accepted() and keep_watchable()
// dereference its result unchecked. A new scope needs a case there first.
constexpr std::array<const char*, 3> scopes{"day", "week", "all"};
constexpr std::array<const char*, 3> events{"Highscore", "Facebook", "Twitter"};

}  // namespace

// The limiters are built from settings_, not from the parameter, which has been moved from by
// then. Members are initialised in the order the class declares them, so settings_ has to stay
// declared ahead of keeper_ and the limiters. Each limiter gets the store's shared buckets with a
// name of its own; a new one needs a name not yet used.
BoardService::BoardService(BoardStore& store, BoardClock& clock, const GameFiles& files,
                           VerificationPool& pool, BoardSettings settings)
    : store_(store),
      clock_(clock),
      files_(files),
      pool_(pool),
      settings_(std::move(settings)),
      keeper_(store, settings_.watched_places),
      per_address_(settings_.address_per_minute, std::chrono::minutes(1), store.shared_buckets(),
                   "address"),
      per_player_(settings_.player_per_minute, std::chrono::minutes(1), store.shared_buckets(),
                  "player"),
      sign_ins_(settings_.sign_ins_per_hour, std::chrono::hours(1), store.shared_buckets(),
                "sign-in", settings_.sign_in_burst),
      sign_in_work_(settings_.sign_in_work_bits, settings_.sign_in_work_life_ms),
      submissions_(settings_.submissions_per_minute, std::chrono::minutes(1),
                   store.shared_buckets(), "submission"),
      player_cpu_(settings_.verification_seconds_per_minute, store.shared_buckets(), "player-cpu"),
      address_cpu_(settings_.verification_seconds_per_minute, store.shared_buckets(),
                   "address-cpu") {}

// Every route, once: what it takes, who may call it, how much body it reads.
const std::array<BoardService::Route, 15> BoardService::routes{{
    {"GET", "/healthz", &BoardService::health, Token::none, false, nullptr, false},
    {"GET", "/livez", &BoardService::live, Token::none, false, nullptr, false},
    {"GET", "/metrics", &BoardService::metrics_text, Token::none, false, nullptr, false},
    {"POST", "/v1/players", &BoardService::sign_in, Token::none, true,
     &BoardSettings::most_json_bytes, false},
    {"GET", "/v1/players/challenge", &BoardService::sign_in_challenge, Token::none, true, nullptr,
     false},
    {"GET", "/v1/players/me", &BoardService::who_am_i, Token::needed, true, nullptr, false},
    {"DELETE", "/v1/players/me", &BoardService::forget, Token::needed, true, nullptr, false},
    {"POST", "/v1/players/me/name", &BoardService::rename, Token::needed, true, nullptr, false},
    {"POST", "/v1/runs", &BoardService::start_run, Token::needed, true, nullptr, false},
    {"POST", "/v1/runs/{id}/finish", &BoardService::finish_run, Token::needed, true,
     &BoardSettings::most_json_bytes, false},
    {"POST", "/v1/runs/{id}/progress", &BoardService::witness_run, Token::needed, true,
     &BoardSettings::most_json_bytes, false},
    {"POST", "/v1/submissions", &BoardService::submit, Token::needed, true,
     &BoardSettings::most_recording_bytes, true},
    {"GET", "/v1/runs/{id}/recording", &BoardService::recording, Token::none, true, nullptr, false},
    {"GET", "/v1/boards/{scope}", &BoardService::board, Token::optional, true, nullptr, false},
    {"POST", "/v1/events", &BoardService::event, Token::none, true, &BoardSettings::most_json_bytes,
     false},
}};

// Compares the path first and the method second. The first row that fits both wins; a row that
// fits only the path is remembered in other_method, which lets handle() tell a wrong method (405)
// from an unknown path (404). other_method can be set even when route is, so callers look at route
// first.
BoardService::Match BoardService::match(const HttpRequest& request) {
  const std::vector<std::string> parts = split_path(request.path);
  Match found;
  for (const Route& r : routes) {
    const std::vector<std::string> want = split_path(r.pattern);
    if (want.size() != parts.size()) continue;
    bool same = true;
    // A part in braces fits whatever the request has there. "/v1/runs/ab/finish" splits into v1,
    // runs, ab and finish, so the handlers find the id or scope at parts[2]; a pattern with its
    // placeholder elsewhere would break them.
    for (std::size_t i = 0; i < want.size() && same; ++i)
      same = want[i].front() == '{' || want[i] == parts[i];
    if (!same) continue;
    if (request.method == r.method) {
      found.route = &r;
      return found;
    }
    found.other_method = &r;
  }
  return found;
}

// Needs only the method and path, so the limit can be known before the body is read. An unknown
// route, or a row without a limit of its own, falls back to the JSON limit rather than to zero.
std::size_t BoardService::body_limit(const HttpRequest& head) const {
  const Match m = match(head);
  if (m.route == nullptr || m.route->most_body == nullptr) return settings_.most_json_bytes;
  return settings_.*(m.route->most_body);
}

// True for a POST to /v1/submissions alone, the one row whose last flag is set; another method on
// that path gives false.
bool BoardService::replays(const HttpRequest& head) const {
  const Match m = match(head);
  return m.route != nullptr && m.route->replays;
}

HttpResponse BoardService::handle(const HttpRequest& request) {
  const Match m = match(request);
  const Route* known = m.route != nullptr ? m.route : m.other_method;
  // The metric is labelled with the pattern, not the path, so "/v1/runs/{id}/finish" is one series
  // however many runs there are. Paths that fit no row share "other".
  const std::string route_name = known != nullptr ? known->pattern : "other";
  HttpResponse response;
  try {
    if (known == nullptr) {
      response = error(404, "not_found", "no such route");
    } else if (request.method == "OPTIONS") {
      // A browser's preflight carries no Authorization header and no row lists OPTIONS, so it is
      // answered here, ahead of the 405 and of route()'s token check. allow_origin() adds the
      // headers it came for.
      response = HttpResponse{204, "text/plain", {}, {}};
    } else if (m.route == nullptr) {
      response = error(405, "method_not_allowed", std::string("use ") + known->method);
      response.headers.emplace_back("Allow", known->method);
    } else {
      response = route(request, *m.route);
    }
  } catch (const std::exception&) {
    // The store's or the system's failure: the client may try again; nothing is half done.
    response = error(503, "busy", "the server could not complete the request");
    response.headers.emplace_back("Retry-After", "5");
  }
  // Outside the try, so errors get these headers too; without them a page from another origin
  // could not read the status or the Retry-After of a refusal.
  allow_origin(request, response);
  metrics_.count_request(route_name, response.status);
  return response;
}

// The origin has to equal a configured one exactly. Otherwise the response goes out without the
// headers and it is the browser that withholds it from the page; the request itself has been
// carried out by then.
void BoardService::allow_origin(const HttpRequest& request, HttpResponse& response) const {
  const std::string origin = request.header("origin");
  if (origin.empty()) return;
  if (std::find(settings_.origins.begin(), settings_.origins.end(), origin) ==
      settings_.origins.end()) {
    return;
  }
  response.headers.emplace_back("Access-Control-Allow-Origin", origin);
  response.headers.emplace_back("Vary", "Origin");
  if (request.method == "OPTIONS") {
    response.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST, DELETE");
    response.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.headers.emplace_back("Access-Control-Max-Age", "600");
  }
  // The page backs off by it.
  response.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
}

// The peer, or behind a trusted proxy the client it names last.
std::string BoardService::client_address(const HttpRequest& request) const {
  const auto& proxies = settings_.trusted_proxies;
  const std::string forwarded = request.header("x-forwarded-for");
  if (forwarded.empty() ||
      std::find(proxies.begin(), proxies.end(), request.address) == proxies.end()) {
    return request.address;
  }
  // A proxy appends the peer it saw to whatever header it was sent, so only the last entry is its
  // own: "a, b" gives "b". Earlier entries may be the client's invention and must not choose the
  // rate limit's bucket.
  const std::size_t comma = forwarded.rfind(',');
  std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
  last.erase(0, last.find_first_not_of(' '));
  // The cut bounds the length of the key the address limiters are given.
  return last.substr(0, 64);
}

// The header must be exactly 7 + 32 = 39 characters, "Bearer " and the token in hex. The length is
// tested first, which keeps compare() and substr() in range, and a malformed token is dropped
// before it costs a hash and a store lookup. The store knows a token only by its SHA-256, so the
// lookup goes by the hash.
std::optional<PlayerRecord> BoardService::signed_in(const HttpRequest& request) {
  const std::string auth = request.header("authorization");
  constexpr std::string_view bearer = "Bearer ";
  if (auth.size() != bearer.size() + 2 * token_bytes || auth.compare(0, bearer.size(), bearer) != 0)
    return std::nullopt;
  const std::string token = auth.substr(bearer.size());
  if (!is_hex(token, 2 * token_bytes)) return std::nullopt;
  return store_.player_by_token(sha256_hex(token));
}

// The row's checks in order: the address's rate, the token, the player's rate; then its handler.
HttpResponse BoardService::route(const HttpRequest& request, const Route& route) {
  Call call{request, split_path(request.path), client_address(request), std::nullopt};
  if (route.limited) {
    if (const auto wait = per_address_.take(call.address)) return too_many(*wait);
  }
  // For a row that needs a token the handler runs only with call.player set, which is why those
  // handlers dereference it unchecked.
  if (route.token != Token::none) {
    call.player = signed_in(request);
    // On an optional row, a request with no Authorization header goes on without a player. One
    // that sends a header with an unknown token still gets 401, so a client learns that its token
    // is no good instead of quietly being treated as a stranger.
    const bool may_go_without =
        route.token == Token::optional && request.header("authorization").empty();
    if (!call.player && !may_go_without)
      return error(401, "unauthorized", "a known token is needed");
    if (call.player) {
      if (const auto wait = per_player_.take(call.player->id)) return too_many(*wait);
    }
  }
  return (this->*route.handler)(call);
}

// Draining is tested first, so a server on its way out answers without touching the store.
HttpResponse BoardService::health(const Call&) {
  if (draining_) return answer(503, json{{"status", "draining"}});
  if (!store_answers()) return answer(503, json{{"status", "store_unavailable"}});
  return answer(200, json{{"status", "ok"}});
}

// Looks at neither the store nor draining_, so a store outage or a drain fails /healthz but not
// this.
HttpResponse BoardService::live(const Call&) {
  return answer(200, json{{"status", "live"}});
}

HttpResponse BoardService::metrics_text(const Call&) {
  return HttpResponse{200, "text/plain; version=0.0.4", metrics_.text(), {}};
}

// Asks the store at most about once a second, however often /healthz is called. The lock is held
// during the probe, so callers arriving together wait for one answer instead of each sending a
// probe.
bool BoardService::store_answers() {
  constexpr auto kept = std::chrono::seconds(1);
  const std::lock_guard lock(probe_mutex_);
  const auto now = std::chrono::steady_clock::now();
  // The age counts from when the last probe began: one begun at 10.0 s still serves a call at 10.9
  // s, and a call at 11.0 s probes again.
  if (now - probed_at_ < kept) return store_answered_;
  try {
    store_.probe();
    store_answered_ = true;
  } catch (const std::exception&) {
    // A failure is kept for the same second as a success, so a store in trouble is not probed
    // harder.
    store_answered_ = false;
  }
  probed_at_ = now;
  return store_answered_;
}

HttpResponse BoardService::sign_in_challenge(const Call& /*call*/) {
  return answer(200, json{{"challenge", sign_in_work_.challenge(clock_.now_ms())},
                          {"bits", sign_in_work_.bits()}});
}

// The proof is checked before the address's allowance is taken: a wrong one costs none of it.
HttpResponse BoardService::sign_in(const Call& call) {
  // At zero bits no proof is asked for and the body is not even parsed.
  if (sign_in_work_.bits() > 0) {
    const std::optional<json> body = object_body(call.request.body);
    if (!body || !body->contains("challenge") || !(*body)["challenge"].is_string() ||
        !body->contains("nonce") || !(*body)["nonce"].is_string()) {
      return error(403, "forbidden",
                   "a new player needs the proof of work of GET /v1/players/challenge");
    }
    const std::string_view problem =
        sign_in_work_.check((*body)["challenge"].get<std::string>(),
                            (*body)["nonce"].get<std::string>(), clock_.now_ms());
    // An empty text means the proof holds; otherwise it is the reason for the refusal and goes to
    // the client as the detail.
    if (!problem.empty()) return error(403, "forbidden", std::string(problem));
  }
  const std::string& address = call.address;
  if (const auto wait = sign_ins_.take(address)) return too_many(*wait);
  // The plain token leaves in this answer and only its hash is stored, so it cannot be shown
  // again: a client that loses it cannot get it back from here.
  const std::string token = random_hex(token_bytes);
  const PlayerRecord player{random_hex(player_id_bytes), sha256_hex(token), generated_name()};
  store_.add_player(player);
  return answer(201, json{{"id", player.id}, {"token", token}, {"name", player.name}});
}

HttpResponse BoardService::who_am_i(const Call& call) {
  const PlayerRecord& player = *call.player;
  return answer(200, json{{"id", player.id}, {"name", player.name}});
}

// The client sends no name of its own; a new one is generated. call.player still holds the old
// name, so the answer is built from the new one.
HttpResponse BoardService::rename(const Call& call) {
  const PlayerRecord& player = *call.player;
  const std::string name = generated_name();
  store_.rename_player(player.id, name);
  return answer(200, json{{"id", player.id}, {"name", name}});
}

HttpResponse BoardService::start_run(const Call& call) {
  const PlayerRecord& player = *call.player;
  RunRecord run;
  run.id = random_hex(run_id_bytes);
  run.player_id = player.id;
  // The server's clock, not the client's. most_game_us() measures the run from this moment and
  // accepted() picks its day and week boards by it.
  run.started_ms = clock_.now_ms();
  store_.add_run(run);
  return answer(201, json{{"run_id", run.id}, {"started_ms", run.started_ms}});
}

// The notice ties a run to one recording before the upload: submit() refuses bytes whose SHA-256
// differs from the one stored here. The body's shape and ranges are checked before the store is
// asked.
HttpResponse BoardService::finish_run(const Call& call) {
  const HttpRequest& request = call.request;
  const PlayerRecord& player = *call.player;
  const std::string& run_id = call.parts[2];
  if (request.body_size() > settings_.most_json_bytes) {
    return error(413, "too_large", "the body is too large");
  }
  const std::optional<json> body = object_body(request.body);
  if (!body || !body->contains("sha256") || !(*body)["sha256"].is_string() ||
      !body->contains("points") || !(*body)["points"].is_number_integer()) {
    return error(400, "bad_request", "the body needs sha256 (64 hex) and points (a whole number)");
  }
  const std::string sha = (*body)["sha256"].get<std::string>();
  const std::int64_t points = (*body)["points"].get<std::int64_t>();
  // The upper limit fits a 32-bit int, so the cast for the store below loses nothing. An integer
  // too large for the signed 64-bit type turns negative in get() and is refused here as well.
  if (!is_hex(sha, 64) || points < 0 || points > 1'000'000'000) {
    return error(400, "bad_request", "the body needs sha256 (64 hex) and points (a whole number)");
  }
  // An id that is not 32 hex characters counts as an unknown run, without a store lookup.
  const std::optional<RunRecord> run =
      is_hex(run_id, 2 * run_id_bytes) ? store_.run(run_id) : std::nullopt;
  if (!run) return error(404, "not_found", "no such run");
  if (run->player_id != player.id) return error(403, "forbidden", "another player's run");
  const std::int64_t now = clock_.now_ms();
  // The store's answer decides, not the run read above: another notice may have come in between,
  // and the first one's time and hash must stand.
  if (!store_.finish_run(run_id, now, sha, static_cast<int>(points))) {
    return error(409, "conflict", "the run was finished already");
  }
  return answer(200, json{{"run_id", run_id}, {"finished_ms", now}});
}

// The key is fetched from the store at the first use and the object is then kept. If the fetch
// throws, nothing has been stored and the next call tries again. Nothing here replaces the object
// once made, so the reference stays good after the lock is released.
const WitnessMarks& BoardService::witness_marks() {
  const std::lock_guard lock(witness_mutex_);
  if (!witness_marks_) witness_marks_.emplace(store_.shared_key());
  return *witness_marks_;
}

// The page's report while a run plays: a mark for the recording, saying when the server saw it.
HttpResponse BoardService::witness_run(const Call& call) {
  const HttpRequest& request = call.request;
  const std::string& run_id = call.parts[2];
  if (request.body_size() > settings_.most_json_bytes) {
    return error(413, "too_large", "the body is too large");
  }
  const std::optional<json> body = object_body(request.body);
  // On a const object, operator[] requires the key to exist, so contains() has to come first. A
  // null pointer stands for a bad body as well as for a missing state.
  const json* state = body && body->contains("state") ? &(*body)["state"] : nullptr;
  constexpr std::array<std::pair<const char*, Witness::Kind>, 3> states{
      {{"playing", Witness::Kind::playing},
       {"hidden", Witness::Kind::hidden},
       {"shown", Witness::Kind::shown}}};
  // A missing state, one that is not a string and an unknown word all end as states.end(), so one
  // test answers them. The type is checked first because get() would throw on a number.
  const auto found = state == nullptr || !state->is_string()
                         ? states.end()
                         : std::find_if(states.begin(), states.end(), [state](const auto& s) {
                             return state->get<std::string>() == s.first;
                           });
  if (found == states.end()) {
    return error(400, "bad_request", "the body needs state: playing, hidden or shown");
  }
  const std::optional<RunRecord> run =
      is_hex(run_id, 2 * run_id_bytes) ? store_.run(run_id) : std::nullopt;
  if (!run) return error(404, "not_found", "no such run");
  if (run->player_id != call.player->id) return error(403, "forbidden", "another player's run");
  // Once a run is finished or spent it gets no more marks, so none can carry a time from after its
  // end was recorded.
  if (run->finished_ms || run->spent) return error(409, "conflict", "the run is over");
  const std::int64_t now = clock_.now_ms();
  return answer(200,
                json{{"mark", witness_marks().issue(run_id, now, found->second)}, {"at_ms", now}});
}

// The one place where a run is counted, so an answer that judges a submission must go through here
// exactly once. Rate limits and busy() bypass it and leave the counter alone. The run id and
// points are left out of the body when they are not known.
HttpResponse BoardService::verdict(Reason reason, const std::string& detail,
                                   const std::string& run_id, std::optional<int> points) {
  metrics_.count_run(reason);
  json body{{"verdict", reason == Reason::ok ? "accepted" : "refused"},
            {"reason", std::string(name_of(reason))},
            {"detail", detail}};
  if (!run_id.empty()) body["run_id"] = run_id;
  if (points) body["points"] = *points;
  return answer(status_of(reason), body);
}

// Where this is returned the run is not spent and no CPU time has been charged, so the client can
// send the same upload again. Its submission allowance has been used, though.
HttpResponse BoardService::busy(const std::string& detail) {
  HttpResponse r = error(503, "busy", detail);
  r.headers.emplace_back("Retry-After", "2");
  return r;
}

// What the server saw of a run's time, as the most game time it may hold.
std::int64_t BoardService::most_game_us(const RunRecord& run, std::int64_t arrived_ms) const {
  // Runs from the start to the finish notice, or to the upload's arrival without one. With a fixed
  // slack of 2000 ms and 5 percent, for example, a run of 60,000 ms may hold 60,000 + 2000 + 3000
  // = 65,000 ms, returned as 65,000,000 microseconds.
  const std::int64_t wall_ms = run.finished_ms.value_or(arrived_ms) - run.started_ms;
  const TimingRules& t = settings_.timing;
  return (wall_ms + t.fixed_slack_ms + wall_ms * t.slack_percent / 100) * 1000;
}

// Every check that needs no replay comes first, so a refusal costs a lookup, not a replay.
HttpResponse BoardService::submit(const Call& call) {
  const HttpRequest& request = call.request;
  const PlayerRecord& player = *call.player;
  if (request.body_size() > settings_.most_recording_bytes) {
    return verdict(
        Reason::too_large,
        "a recording is at most " + std::to_string(settings_.most_recording_bytes) + " bytes");
  }
  // Taken for each upload that is not too large, whatever its verdict turns out to be.
  if (const auto wait = submissions_.take(player.id)) return too_many(*wait);
  // Before the run is looked up: an overdrawn player or address costs one bucket, no more.
  if (const auto wait = player_cpu_.wait(player.id)) return too_many(*wait);
  // The price is not known until the replay is done, so the CPU allowances are only asked here;
  // charge() below takes the seconds actually used.
  if (const auto wait = address_cpu_.wait(call.address)) return too_many(*wait);
  // A run without a finish is timed up to its arrival, not to the end of a wait for a verifier.
  const std::int64_t arrived = clock_.now_ms();
  const auto named = request.query.find("run_id");
  if (named == request.query.end() || named->second.empty()) {
    return verdict(Reason::untimed, "the upload names no run (?run_id=)");
  }
  const std::string& run_id = named->second;
  const std::optional<RunRecord> run =
      is_hex(run_id, 2 * run_id_bytes) ? store_.run(run_id) : std::nullopt;
  if (!run) return verdict(Reason::untimed, "the server never started this run", run_id);
  if (run->player_id != player.id) {
    return verdict(Reason::not_your_run, "another player's run", run_id);
  }
  if (run->spent)
    return verdict(Reason::already_submitted, "the run was submitted already", run_id);
  // Hashed once for two uses: the comparison with the finish notice here and judge_run() after the
  // replay.
  const std::string sha = sha256_hex(request.body);
  // A mismatch spends the run, so a finish notice cannot be followed by trying one recording after
  // another. Without a notice there is no hash to compare yet.
  if (run->finished_ms && sha != run->finish_sha256) {
    return spend_with(*run,
                      {Reason::hash_mismatch, "the recording's SHA-256 is not the finish notice's"},
                      std::nullopt);
  }
  // Its place in the queue: what its player and address cost lately, and what it will cost,
  // by its size (a replay takes about a microsecond a byte), so a first costly upload does not
  // pass for a cheap one.
  constexpr double seconds_per_byte = 1e-6;
  // The larger of the two counts, so neither a new player on a busy address nor a busy player on a
  // new address looks cheap. With 1.5 s spent by the player, 4 s by the address and an upload of
  // 3,000,000 bytes, the result is 4 + 3 = 7 s.
  const double spent = std::max(player_cpu_.spent(player.id), address_cpu_.spent(call.address)) +
                       static_cast<double>(request.body.size()) * seconds_per_byte;
  if (pool_.expected_wait_seconds(spent) > settings_.most_queue_wait_s) {
    return busy("the verifiers' queue is too long; send it again later");
  }
  const auto started = std::chrono::steady_clock::now();
  const ReplayTarget target{run_id, most_game_us(*run, arrived)};
  // The job borrows the request's body and target instead of copying them, so this method must not
  // return while the job may still run. The wait in get() below ensures that; an early return
  // between the two would leave the job reading dead memory.
  std::optional<std::future<ReplayOutcome>> job =
      pool_.submit([this, bytes = std::string_view(request.body),
                    &target] { return replay_recording(files_, bytes, settings_.replay, target); },
                   spent);
  if (!job) return busy("every verifier is taken; send it again later");
  ReplayOutcome outcome;
  try {
    // A job dropped from the queue breaks its promise and get() throws future_error, which is
    // answered as busy. Another exception goes on to handle() and its 503.
    outcome = job->get();
  } catch (const std::future_error&) {
    return busy("the queue made way for uploads that cost less; send it again later");
  }
  metrics_.time_verification(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  // Charged before the outcome is looked at, so a refused recording costs its player and address
  // as much as an accepted one.
  player_cpu_.charge(player.id, outcome.cpu_seconds);
  address_cpu_.charge(call.address, outcome.cpu_seconds);
  // Of the replay's own refusals only a speed-up spends the run; the others leave it open for
  // another upload.
  if (outcome.finding.reason == Reason::speed_up)
    return spend_with(*run, outcome.finding, std::nullopt);
  if (outcome.finding.reason != Reason::ok) {
    return verdict(outcome.finding.reason, outcome.finding.detail, run_id);
  }
  // A recording can hold several runs, and only the one the upload names is judged and scored.
  const auto found = std::find_if(outcome.runs.begin(), outcome.runs.end(),
                                  [&run_id](const ReplayedRun& r) { return r.run_id == run_id; });
  if (found == outcome.runs.end()) {
    // Replayed whole for this id: spent, so the next costly try needs a new run.
    return spend_with(*run, {Reason::untimed, "no run in the recording carries this run's mark"},
                      std::nullopt);
  }
  // Only the marks that verify for this run id are passed on, so marks copied from another run
  // count for nothing.
  const Finding judged = judge_run(*found, *run, sha, arrived, settings_.timing,
                                   witness_marks().verified(run_id, found->witnesses));
  if (judged.reason != Reason::ok) return spend_with(*run, judged, found->points);
  return accepted(player, *run, found->points, request.body);
}

// A refusal that spends the run: judged once, it is never judged again.
HttpResponse BoardService::spend_with(const RunRecord& run, const Finding& finding,
                                      std::optional<int> points) {
  // The run was read before the replay, which takes a while. If two uploads of it were replayed
  // side by side, the store lets one spend it and the other is told it was submitted already.
  if (!store_.spend_run(run.id)) {
    return verdict(Reason::already_submitted, "the run was submitted already", run.id, points);
  }
  return verdict(finding.reason, finding.detail, run.id, points);
}

HttpResponse BoardService::accepted(const PlayerRecord& player, const RunRecord& run, int points,
                                    const std::string& recording) {
  std::vector<std::string> boards;
  std::vector<Period> periods;
  for (const char* scope : scopes) {
    // The boards follow the run's start, not its upload: a run begun at 23:59 UTC and sent at
    // 00:01 counts for the day it began. periods and boards keep the order of scopes, which the
    // loop below indexes by.
    periods.push_back(*period_of(scope, run.started_ms));
    boards.push_back(periods.back().board);
  }
  // This path does not call spend_run(); a false from here is what refuses a second upload of the
  // same run. It comes before keep_watchable(), so a repeat does not offer its recording again.
  if (!store_.record_score(run.id, player.id, points, boards)) {
    return verdict(Reason::already_submitted, "the run was submitted already", run.id, points);
  }
  keep_watchable(run.id, recording, boards);
  HttpResponse r = verdict(Reason::ok, "", run.id, points);
  // verdict() returns finished text, so it is parsed again to add the standings. That keeps the
  // counting and the common fields in one place.
  json body = json::parse(r.body);
  json& standings = body["scopes"];
  for (std::size_t i = 0; i < scopes.size(); ++i) {
    // If the store has no standing for the player, the answer falls back to this run's points and
    // rank 0.
    const std::optional<Standing> s = store_.standing(periods[i].board, player.id);
    standings[scopes[i]] = json{
        {"period", periods[i].period}, {"best", s ? s->score : points}, {"rank", s ? s->rank : 0}};
  }
  r.body = body.dump();
  return r;
}

HttpResponse BoardService::board(const Call& call) {
  const HttpRequest& request = call.request;
  const std::string& scope = call.parts[2];
  const std::optional<PlayerRecord>& player = call.player;
  // The board shown is the one for the present moment, so a run uploaded just after midnight may
  // be missing from today's.
  const std::optional<Period> period = period_of(scope, clock_.now_ms());
  if (!period) return error(404, "not_found", "the scopes are day, week and all");
  int limit = 10;
  if (const auto found = request.query.find("limit"); found != request.query.end()) {
    const std::string& text = found->second;
    // The whole text has to be a number: "25" passes, "25x" stops short of the end, and an empty
    // or overflowing value sets ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (ec != std::errc{} || end != text.data() + text.size() || limit < 1 ||
        limit > most_board_entries) {
      return error(400, "bad_request", "limit is 1 to 100");
    }
  }
  const BoardView view =
      store_.view(period->board, limit, player ? player->id : std::string(), entries_around);
  json body{{"scope", scope},
            {"period", period->period},
            {"players", view.players},
            {"top", json::array()}};
  // Read once for the page, so all its entries are marked watchable against the same set.
  const std::set<std::string> kept = keeper_.kept();
  for (const BoardEntry& e : view.top)
    body["top"].push_back(entry_json(e, kept));
  // Without a standing for the caller the answer has no "me" at all, so clients must expect it to
  // be absent.
  if (view.me) {
    json around = json::array();
    for (const BoardEntry& e : view.around)
      around.push_back(entry_json(e, kept));
    body["me"] = json{{"rank", view.me->rank}, {"score", view.me->score}, {"around", around}};
  }
  return answer(200, body);
}

// The score is on the boards already: a store that fails here costs a recording to watch,
// never the player's answer.
void BoardService::keep_watchable(const std::string& run_id, const std::string& recording,
                                  const std::vector<std::string>& run_boards) {
  // The boards of the present, which can differ from the run's own: after midnight the run's day
  // board is already yesterday's. The keeper is given both lists.
  std::vector<std::string> current;
  for (const char* scope : scopes)
    current.push_back(period_of(scope, clock_.now_ms())->board);
  try {
    keeper_.accepted(run_id, recording, run_boards, current);
  } catch (const std::exception&) {
    // Shows up among the request counts under a route name of its own, as no HTTP request fails
    // here.
    metrics_.count_request("keep_recording", 503);
  }
}

// Anyone may watch a kept run: the recording holds the game's input, frame times and checks,
// nothing of the player but the run's id. Its bytes never change, so the cache may keep them.
HttpResponse BoardService::recording(const Call& call) {
  const std::string& run_id = call.parts[2];
  if (!is_hex(run_id, 2 * run_id_bytes)) return error(404, "not_found", "no such run");
  const std::optional<std::string> bytes = store_.recording(run_id);
  if (!bytes) return error(404, "not_found", "no recording is kept for this run");
  // Built in place: g++ 12 at -O3 misreads a literal added to a temporary as an overlap.
  std::string tag(1, '"');
  tag.append(sha256_hex(*bytes)).push_back('"');
  HttpResponse r{200, "application/octet-stream", *bytes, {}};
  // Only a header equal to the whole quoted hash matches; a list of tags or a weak one gets the
  // full bytes. The 304 drops the body but still gets the two headers below, so the cache can
  // renew its copy.
  if (call.request.header("if-none-match") == tag) {
    r.status = 304;
    r.body.clear();
  }
  r.headers.emplace_back("ETag", tag);
  // The age is in seconds: 365 days of 86,400 make 31,536,000.
  r.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  return r;
}

// The player comes from the token and not from the path, so callers can delete only themselves.
HttpResponse BoardService::forget(const Call& call) {
  store_.delete_player(call.player->id);
  return HttpResponse{204, "text/plain", {}, {}};
}

HttpResponse BoardService::event(const Call& call) {
  const HttpRequest& request = call.request;
  if (request.body_size() > settings_.most_json_bytes) {
    return error(413, "too_large", "the body is too large");
  }
  const std::optional<json> body = object_body(request.body);
  const json* name = body && body->contains("event") ? &(*body)["event"] : nullptr;
  // The type is checked before get(), which would throw on anything but a string. Only the listed
  // names pass, so a caller without a token cannot add counters of its own naming.
  if (name == nullptr || !name->is_string() ||
      std::find(events.begin(), events.end(), name->get<std::string>()) == events.end()) {
    return error(400, "bad_request", "the events are Highscore, Facebook and Twitter");
  }
  // Only the UTC day and the event's name are handed to the store, nothing about the caller.
  store_.count_event(utc_day(clock_.now_ms()), name->get<std::string>());
  return HttpResponse{204, "text/plain", {}, {}};
}

}  // namespace zintra::board
