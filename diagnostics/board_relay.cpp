#include "diagnostics/board_relay.h"

#include "services/ini_document.h"
#include "services/saved_settings.h"
#include "services/whole_score.h"

namespace zintra {

bool BoardRelay::WatchedStorage::write(std::string_view name, std::string_view text) {
  const bool written = inner_.write(name, text);
  relay_.saved(text);
  return written;
}

// The first seed of a launch is the runtime's own, taken as the game is built; every later one
// starts a run.
std::uint64_t BoardRelay::WatchedRandom::seed() {
  if (seeded_) relay_.run_began();
  seeded_ = true;
  return inner_.seed();
}

void BoardRelay::run_began() {
  in_run_ = true;
  highscore_sent_ = false;
  link_.run_started();
}

// Nothing else is saved during a run, so its first save is its points at game over.
void BoardRelay::saved(std::string_view text) {
  if (!in_run_) return;
  in_run_ = false;
  finished_unsent_ = true;
  const Result<IniDocument> saves = IniDocument::parse(text);
  const double points =
      saves ? saves->number(saved::points.section, saved::points.key).value_or(0) : 0;
  link_.run_finished(whole_score(points));
}

// The game posts its stored best; only a best above the last one submitted, reached since then,
// is worth the server's replay.
void BoardRelay::post_score(std::string_view, std::int64_t score) {
  if (!finished_unsent_ || score <= submitted_) return;
  finished_unsent_ = false;
  submitted_ = score;
  link_.submit(score);
}

void BoardRelay::event(std::string_view name, double) {
  if (name == "Highscore") {
    if (highscore_sent_) return;
    highscore_sent_ = true;
  }
  link_.event(name);
}

void BoardRelay::event(std::string_view name, std::string_view) {
  link_.event(name);
}

}  // namespace zintra
