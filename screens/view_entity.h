// `view`: display fitting. Created first on a screen and then every frame before drawing, it
// publishes the output size and refits the view when the port no longer matches it.
#pragma once

#include "content/game_entity.h"
#include "platform/types.h"

namespace zintra {

class ViewEntity final : public GameKind<ViewEntity> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "view"; }
  void create(GameContext& context) override;
  void pre_draw(GameContext& context) override;

 private:
  static void fit_to_display(GameContext& context);
};

// The view that shows a world of the given size on an output of the given size, without
// distortion and without bars, centred on the world.
[[nodiscard]] View fitted_view(double world_width, double world_height, double output_width,
                               double output_height, const View& current);

}  // namespace zintra
