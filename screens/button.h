// `Button`: every menu button, run from its row (button_row.h). A press or release on it
// answers with a bounce, starts its wait and sounds; the action comes once the wait is over
// (at once when it has none), and the button is ready again. The dump knows it by its row's
// name and its wait's fields.
#pragma once

#include <span>
#include <vector>

#include "content/game_entity.h"
#include "foundation/tween.h"
#include "screens/button_row.h"

namespace zintra {

class Button final : public GameKind<Button> {
 public:
  explicit Button(const ButtonRow& row) : row_(row) {}

  [[nodiscard]] std::string_view kind() const override { return row_.name.text; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void pressed(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  // Whether a press or release on it now would act.
  [[nodiscard]] bool enabled(GameContext& context) const;
  [[nodiscard]] const ButtonRow& row() const { return row_; }

  // The first button of the row on the shown screen, or nullptr.
  [[nodiscard]] static Button* first_of(Scene& scene, const ButtonRow& row);

  TweenHandle tween;  // its bounce, fade-in and slides
  // The wait: raised by an answer, then counted up by each step's delta until the row's units.
  // Further answers during the wait neither restart nor repeat it.
  double start = 0;
  double timer = 0;

 private:
  void answer(GameContext& context);
  void anchor(GameContext& context);
  [[nodiscard]] double anchored_x(const GameContext& context) const;
  void show_state(const GameContext& context);

  const ButtonRow& row_;
};

// Puts a screen's buttons, in the table's order.
void place_buttons(GameContext& context, std::span<const ButtonRow> rows);

}  // namespace zintra
