// The state checksum covers every field the dump shows: changing any one of them changes the
// checksum, in the section named after that field and in no other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagnostics/state_checksum.h"
#include "play/spawner.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// Builds a list of changes for a running game and checks that each one alters exactly the checksum
// section it names. For each entry, expect_each_change_shows takes a checksum, applies the change,
// and has changed() compare a fresh checksum with the first, section by section. Changes are not
// undone, so they pile up in the one session and each is measured against the state the one before
// left.
struct Change {
  std::string section;  // the one section it must change, or empty for "some entity's"
  std::function<void(GameSession&)> apply;
};

// The sections whose hash differs between two checksums of the same layout.
std::vector<std::string> changed(GameSession& game, const StateChecksum& before) {
  const StateChecksum after = state_checksum(game.session.game());
  const std::vector<std::string> names = state_section_names(game.session.game());
  std::vector<std::string> out;
  // Sections pair up by position, and stopping at the shorter list leaves out those past the end
  // of the earlier checksum, such as when a change adds an entity.
  for (std::size_t i = 0; i < names.size() && i < before.sections.size(); ++i) {
    if (after.sections[i] != before.sections[i]) out.push_back(names[i]);
  }
  // This extra entry makes the comparison fail even when the right section changed.
  if (after.overall == before.overall) out.push_back("(overall unchanged)");
  return out;
}

// The section name of an entity's field, as the checksum names it.
std::string entity_section(const Entity& e, const std::string& field) {
  // Index 3, kind "fb" and field "x" give "entity 3 (fb).x".
  return "entity " + std::to_string(e.id().index) + " (" + std::string(e.kind()) + ")." + field;
}

void expect_each_change_shows(GameSession& game, const std::vector<Change>& changes) {
  for (const Change& change : changes) {
    const StateChecksum before = state_checksum(game.session.game());
    change.apply(game);
    EXPECT_EQ(changed(game, before), std::vector<std::string>{change.section});
  }
}

TEST(StateChecksum, EveryGameStateAndSpawnPointFieldIsCovered) {
  GameSession game;
  game.frames(2);
  // The spawner changes below dereference this pointer unchecked, so the test must stop here if
  // there is none.
  ASSERT_NE(game.first<Spawner>(), nullptr);
  std::vector<Change> changes;
// The field list expands this once per number, with #name giving the section and name the member,
// so a field added to the list is tested too.
#define ZINTRA_CHANGE_NUMBER(name, initial) \
  changes.push_back({"game_state." #name, [](GameSession& g) { g.game_state.name += 1; }});
// Flipping the lowest bit of red always alters it and cannot overflow: 255 becomes 254, 0 becomes
// 1.
#define ZINTRA_CHANGE_COLOUR(name, red, green, blue) \
  changes.push_back({"game_state." #name, [](GameSession& s) { s.game_state.name.r ^= 1; }});
  ZINTRA_GAME_STATE_FIELDS(ZINTRA_CHANGE_NUMBER, ZINTRA_CHANGE_COLOUR)
#undef ZINTRA_CHANGE_NUMBER
#undef ZINTRA_CHANGE_COLOUR
#define ZINTRA_CHANGE_SPAWNER(name) \
  changes.push_back({"game_state." #name, [](GameSession& g) { g.first<Spawner>()->name += 1; }});
  ZINTRA_SPAWNER_FIELDS(ZINTRA_CHANGE_SPAWNER)
#undef ZINTRA_CHANGE_SPAWNER
  changes.push_back({"launch_point", [](GameSession& g) { g.launch_point.point = Point{1, 2}; }});
  expect_each_change_shows(game, changes);
}

TEST(StateChecksum, EveryEntityFieldIsCovered) {
  GameSession game({.first = ScreenId::gameover});
  game.frames(1);
  Button& fb = game.button("fb");
  using Set = std::function<void(Entity&)>;
  // Sprite is set, not stepped, so its row passes only if the button does not already have sprite
  // 0.
  const struct {
    const char* field;
    Set set;
  } common[] = {
      {"x", [](Entity& e) { e.x += 1; }},
      {"y", [](Entity& e) { e.y += 1; }},
      {"depth", [](Entity& e) { e.depth += 1; }},
      {"sprite", [](Entity& e) { e.sprite = SpriteId{0}; }},
      {"scale_x", [](Entity& e) { e.scale_x += 1; }},
      {"scale_y", [](Entity& e) { e.scale_y += 1; }},
      {"angle", [](Entity& e) { e.angle += 1; }},
      {"alpha", [](Entity& e) { e.alpha -= 0.5; }},
  };
  std::vector<Change> changes;
  for (const auto& row : common) {
    // The lambda copies the setter but refers to the button, which must live until the changes
    // have run.
    changes.push_back(
        {entity_section(fb, row.field), [&fb, set = row.set](GameSession&) { set(fb); }});
  }
  changes.push_back({entity_section(fb, "fb_start"), [&fb](GameSession&) { fb.start = 1; }});
  changes.push_back({entity_section(fb, "fb_timer"), [&fb](GameSession&) { fb.timer += 3; }});
  changes.push_back({"entity count", [&fb](GameSession& g) {
                       g.session.game().context().create<Button>(0, 0, fb.row());
                     }});
  expect_each_change_shows(game, changes);
}

}  // namespace
}  // namespace zintra::test
