/*
 * Lists the buttons that can be used now, with their place on the display. It walks the awake
 * entities of the scene, keeps the enabled buttons that have a collision shape and whose middle is
 * in view, and maps each one's box from world to display coordinates.
 */
#include "screens/enabled_buttons.h"

#include <algorithm>

#include "foundation/collision.h"
#include "platform/view_mapping.h"
#include "screens/button.h"

namespace zintra {
namespace {

Bounds world_box(const WorldShape& shape) {
  if (shape.kind == Shape::Kind::circle) {
    return Bounds{shape.centre.x - shape.radius, shape.centre.y - shape.radius,
                  shape.centre.x + shape.radius, shape.centre.y + shape.radius};
  }
  // The box grows from the first corner, so a shape that reaches this line needs at least one
  // point.
  Bounds box{shape.points[0].x, shape.points[0].y, shape.points[0].x, shape.points[0].y};
  for (int i = 1; i < shape.count; ++i) {
    const auto& p = shape.points[static_cast<std::size_t>(i)];
    box = Bounds{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                 std::max(box.bottom, p.y)};
  }
  return box;
}

}  // namespace

std::vector<ButtonArea> enabled_buttons(GameContext& context) {
  const View& view = context.scene.view;
  const ViewMapping mapping(view);
  const Bounds seen{view.left, view.top, view.left + view.width, view.top + view.height};
  std::vector<ButtonArea> found;
  const std::size_t count = context.scene.size();
  for (std::size_t i = context.scene.next_awake(0); i < count;
       i = context.scene.next_awake(i + 1)) {
    auto* button = dynamic_cast<Button*>(&context.scene.at(i));
    if (button == nullptr || !button->enabled(context)) continue;
    const WorldShape shape = context.collision.shape_of(*button);
    if (shape.kind == Shape::Kind::none) continue;
    const Bounds box = world_box(shape);
    const Point middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // The middle decides, not the whole box: with the view from 0 to 720, a box from -30 to 50 has
    // its middle at 10 and stays, while one from -60 to 50 has it at -5 and is left out.
    if (middle.x < seen.left || middle.x > seen.right || middle.y < seen.top ||
        middle.y > seen.bottom) {
      continue;
    }
    const Point top_left = mapping.to_port(Point{box.left, box.top});
    const Point bottom_right = mapping.to_port(Point{box.right, box.bottom});
    found.push_back(ButtonArea{button->kind(), &button->row(), button->id(),
                               Bounds{top_left.x, top_left.y, bottom_right.x, bottom_right.y},
                               mapping.to_port(middle)});
  }
  return found;
}

}  // namespace zintra
