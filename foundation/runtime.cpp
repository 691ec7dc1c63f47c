#include "foundation/runtime.h"

#include <algorithm>
#include <iterator>

#include "platform/view_mapping.h"

namespace zintra {

Runtime::Runtime(Platform& platform, const AssetManifest& assets, RuntimeClient& client)
    : painter_(platform.canvas),
      collision_(assets),
      client_(client),
      context_(client.extend(
          Context{scene_, tweens_, random_, painter_, collision_, platform, assets, requests_})) {
  random_.seed(platform.random.seed());
}

void Runtime::start(ScreenIndex first) {
  enter(first);
}

// Entities created during a phase join from the next phase on; settled ones sit out.
template <typename Handler>
void Runtime::each_entity(Handler&& handler) {
  const std::size_t count = scene_.size();
  for (std::size_t i = scene_.next_awake(0); i < count; i = scene_.next_awake(i + 1))
    handler(scene_.at(i));
}

void Runtime::frame(const FrameInput& input) {
  ++frame_number_;
  // 1. Begin step: tweens move first, on real time, so every handler sees this frame's values.
  tweens_.advance(static_cast<double>(input.microseconds) / 1e6);
  // 2. Alarms: an alarm set during the last frame acts before this frame's input and steps.
  run_alarms();
  // 3. Input: presses and releases since the last frame, in the order they came.
  for (const InputEvent& event : input.events)
    deliver(event);
  // 4. Step: the clock is updated first, so every step handler sees this frame's time.
  client_.clock(input.microseconds);
  each_entity([this](Entity& e) { e.on_step(*context_); });
  // 5. End step: placement that must follow every step (edge anchors, the spawn point).
  each_entity([this](Entity& e) { e.on_end_step(*context_); });
  // 6. Pre-draw: the display fitting, after everything has moved and before anything draws.
  each_entity([this](Entity& e) { e.on_pre_draw(*context_); });
  // 7. Draw: higher layers first, so lower layer numbers end up on top.
  draw();
  scene_.forget_settled();
  // Entities that left during the frame go now, beside the dots that settled.
  if (scene_.apply_removals()) draw_order_.clear();
  // A change of screen asked for in this frame takes effect now: the frame ran on one screen.
  if (const auto next = requests_.take()) enter(*next);
}

void Runtime::enter(ScreenIndex screen) {
  const ScreenDefinition& definition = client_.screen(screen);
  ++screen_serial_;
  tweens_.end_all(screen_serial_);
  scene_.reset(screen_serial_, definition.world_width, definition.world_height, definition.view);
  draw_order_.clear();
  screen_ = screen;
  if (definition.place) definition.place(*context_);
  if (definition.start) definition.start(*context_);
  each_entity([this](Entity& e) { e.on_screen_start(*context_); });
}

void Runtime::run_alarms() {
  each_entity([this](Entity& e) { e.run_alarms(*context_); });
}

Point Runtime::to_world(double x, double y) const {
  return ViewMapping(scene_.view).to_world(Point{x, y});
}

void Runtime::deliver(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::press_anywhere) {
    each_entity([this](Entity& e) { e.on_pressed_anywhere(*context_); });
    return;
  }
  const Point at = to_world(event.x, event.y);
  const bool press = event.kind == InputEvent::Kind::press;
  each_entity([&](Entity& e) {
    if (!collision_.contains(e, at)) return;
    if (press) {
      e.on_pressed(*context_);
    } else {
      e.on_released(*context_);
    }
  });
  if (press) each_entity([this](Entity& e) { e.on_pressed_anywhere(*context_); });
}

bool Runtime::draws_before(std::uint32_t a, std::uint32_t b) const {
  const double da = scene_.at(a).depth;
  const double db = scene_.at(b).depth;
  return da != db ? da > db : a < b;
}

void Runtime::sort_draw_order() {
  // Last frame's order, less the entities that settled, holds unless some have been created
  // or woken since; layers rarely change between frames, so it is usually still sorted.
  std::erase_if(draw_order_, [this](std::uint32_t i) { return scene_.settled(scene_.at(i)); });
  if (draw_order_.size() != scene_.awake_count()) {
    draw_order_.clear();
    const std::size_t count = scene_.size();
    for (std::size_t i = scene_.next_awake(0); i < count; i = scene_.next_awake(i + 1))
      draw_order_.push_back(static_cast<std::uint32_t>(i));
  }
  const auto before = [this](std::uint32_t a, std::uint32_t b) { return draws_before(a, b); };
  if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), before)) {
    std::sort(draw_order_.begin(), draw_order_.end(), before);
  }
  // Settled entities out of view are not drawn at all.
  const View& v = scene_.view;
  in_view_.clear();
  scene_.settled_in(Bounds{v.left, v.top, v.left + v.width, v.top + v.height}, in_view_);
  std::sort(in_view_.begin(), in_view_.end(), before);
  merged_order_.clear();
  std::merge(draw_order_.begin(), draw_order_.end(), in_view_.begin(), in_view_.end(),
             std::back_inserter(merged_order_), before);
}

void Runtime::draw() {
  sort_draw_order();
  Canvas& canvas = context_->platform.canvas;
  canvas.begin_frame(scene_.view, scene_.clear_colour);
  for (const std::uint32_t index : merged_order_)
    scene_.at(index).on_draw(*context_);
  canvas.end_frame();
}

}  // namespace zintra
