// The game loop: one frame at a time, the seven phases over the shown screen's entities, and
// the change of screen between frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/context.h"
#include "platform/input.h"

namespace zintra {

struct ScreenDefinition {
  double world_width = 720;
  double world_height = 1280;
  View view;                          // before the first fit
  void (*place)(Context&) = nullptr;  // creates the screen's entities
  void (*start)(Context&) = nullptr;  // the screen's own start routine, after the creates
};

// What the runtime asks of the game it runs.
class RuntimeClient {
 public:
  virtual ~RuntimeClient() = default;
  // The context the handlers receive: the runtime's own, extended with the game's state.
  [[nodiscard]] virtual std::unique_ptr<Context> extend(const Context& runtime) = 0;
  [[nodiscard]] virtual const ScreenDefinition& screen(ScreenIndex index) const = 0;
  // At the start of the step phase, before any step handler: the game's frame clock.
  virtual void clock(std::int64_t microseconds) = 0;
};

class Runtime {
 public:
  Runtime(Platform& platform, const AssetManifest& assets, RuntimeClient& client);

  // Opens the first screen; once, before the first frame.
  void start(ScreenIndex first);
  void frame(const FrameInput& input);

  [[nodiscard]] ScreenIndex screen() const { return screen_; }
  [[nodiscard]] std::uint64_t frame_number() const { return frame_number_; }
  [[nodiscard]] Scene& scene() { return scene_; }
  [[nodiscard]] const Scene& scene() const { return scene_; }
  [[nodiscard]] Context& context() { return *context_; }
  [[nodiscard]] Tweens& tweens() { return tweens_; }
  [[nodiscard]] Random& random() { return random_; }

 private:
  void enter(ScreenIndex screen);
  void run_alarms();
  void deliver(const InputEvent& event);
  void draw();
  void sort_draw_order();
  [[nodiscard]] bool draws_before(std::uint32_t a, std::uint32_t b) const;
  [[nodiscard]] Point to_world(double x, double y) const;

  template <typename Handler>
  void each_entity(Handler&& handler);

  Scene scene_;
  Tweens tweens_{scene_};
  Random random_;
  Painter painter_;
  Collision collision_;
  ScreenRequest requests_;
  RuntimeClient& client_;
  std::unique_ptr<Context> context_;
  ScreenIndex screen_ = 0;
  std::uint32_t screen_serial_ = 0;
  std::uint64_t frame_number_ = 0;
  // Drawing order of the awake entities (kept from frame to frame), of the settled ones in
  // view, and of the two together.
  std::vector<std::uint32_t> draw_order_;
  std::vector<std::uint32_t> in_view_;
  std::vector<std::uint32_t> merged_order_;
};

}  // namespace zintra
