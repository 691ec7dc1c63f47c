#include <array>

#include "screens/screens.h"

namespace zintra {
namespace {

// One row of the table: the screen it builds, so a row out of place does not compile.
struct ScreenRow {
  ScreenId id;
  ScreenDefinition definition;
};

// Every screen lays out a world of 720 x 1280, shown at first in a 576 x 1024 port.
template <ScreenId id, void (*place)(GameContext&)>
constexpr ScreenRow screen() {
  ScreenRow row{id, ScreenDefinition{720, 1280, View{0, 0, 720, 1280, 0, 0, 576, 1024}}};
  row.definition.place = [](Context& context) { place(game_context(context)); };
  return row;
}

// A screen with a start routine of its own, run after its entities' creates.
template <ScreenId id, void (*place)(GameContext&), void (*start)(GameContext&)>
constexpr ScreenRow screen() {
  ScreenRow row = screen<id, place>();
  row.definition.start = [](Context& context) { start(game_context(context)); };
  return row;
}

// One row a screen, made from the screen list in its order.
#define ZINTRA_SCREEN_ROW_no_start(name) screen<ScreenId::name, place_##name>()
#define ZINTRA_SCREEN_ROW_own_start(name) screen<ScreenId::name, place_##name, start_##name>()
#define ZINTRA_SCREEN_ROW(name, start) ZINTRA_SCREEN_ROW_##start(name),
constexpr std::array rows = {ZINTRA_SCREENS(ZINTRA_SCREEN_ROW)};
#undef ZINTRA_SCREEN_ROW
#undef ZINTRA_SCREEN_ROW_own_start
#undef ZINTRA_SCREEN_ROW_no_start

static_assert(rows.size() == screen_count, "the screen table has a row for each screen");

constexpr bool rows_in_screen_order() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::size_t>(rows[i].id) != i) return false;
  }
  return true;
}
static_assert(rows_in_screen_order(),
              "the screen table's rows follow ScreenId: row i builds screen i (screen_table.cpp)");

}  // namespace

const ScreenDefinition& screen_definition(ScreenId id) {
  return rows[static_cast<std::size_t>(id)].definition;
}

}  // namespace zintra
