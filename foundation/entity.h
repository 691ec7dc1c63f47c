// The base of every entity kind: common state, and empty handlers a kind overrides as it needs.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/entity_id.h"
#include "platform/types.h"

namespace zintra {

struct Context;

// A named number of an entity kind, for tools and tests.
struct Field {
  std::string_view name;
  double value = 0;
};

class Entity {
 public:
  static constexpr int alarm_count = 4;

  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  [[nodiscard]] virtual std::string_view kind() const = 0;

  // The runtime's handlers, one a phase; a game gives them its own names and context.
  virtual void on_create(Context&) {}
  virtual void on_screen_start(Context&) {}
  virtual void on_step(Context&) {}
  virtual void on_end_step(Context&) {}
  virtual void on_pre_draw(Context&) {}
  virtual void on_draw(Context&) {}
  virtual void on_alarm(Context&, int /*index*/) {}
  // Pointer pressed or released over the entity's collision shape.
  virtual void on_pressed(Context&) {}
  virtual void on_released(Context&) {}
  virtual void on_pressed_anywhere(Context&) {}

  virtual void fields(std::vector<Field>& /*out*/) const {}

  // Counts frames: an alarm set to n fires in the n-th alarm phase from now.
  void set_alarm(int index, int frames) {
    alarms_[static_cast<std::size_t>(index)] = frames;
    if (frames > 0) alarms_pending_ = true;
  }
  [[nodiscard]] int alarm_value(int index) const {
    return alarms_[static_cast<std::size_t>(index)];
  }
  // True while an alarm may still fire (set since the last alarm phase, or counting down).
  [[nodiscard]] bool alarms_pending() const { return alarms_pending_; }
  // Counts every pending alarm down by one frame; runs those that reach zero, in index order.
  void run_alarms(Context& context);

  [[nodiscard]] EntityId id() const { return id_; }
  void set_id(EntityId id) { id_ = id; }

  double x = 0;
  double y = 0;
  double depth = 0;
  std::optional<SpriteId> sprite;
  double scale_x = 1;
  double scale_y = 1;
  double angle = 0;
  double alpha = 1;

 private:
  std::array<int, alarm_count> alarms_{-1, -1, -1, -1};
  bool alarms_pending_ = false;  // most entities have none: the alarm phase skips them
  EntityId id_;
};

}  // namespace zintra
