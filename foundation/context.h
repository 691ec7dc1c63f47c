// What every handler is given: the shown screen and the runtime's services.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/collision.h"
#include "foundation/entity_extent.h"
#include "foundation/painter.h"
#include "foundation/random.h"
#include "foundation/scene.h"
#include "foundation/tween.h"
#include "platform/asset_manifest.h"
#include "platform/platform.h"

namespace zintra {

// A screen by its index in the game's screen table.
using ScreenIndex = std::uint16_t;

// A change of screen asked for by a handler; the runtime applies it at the end of the frame.
class ScreenRequest {
 public:
  // The first request of a frame wins: the first wait to complete ends the screen.
  void go_to(ScreenIndex screen) {
    if (!next_) next_ = screen;
  }
  [[nodiscard]] std::optional<ScreenIndex> take() { return std::exchange(next_, std::nullopt); }

 private:
  std::optional<ScreenIndex> next_;
};

// A game extends this with its own state; the runtime hands its handlers the extended one.
struct Context {
  Context(Scene& scene, Tweens& tweens, Random& random, Painter& painter,
          const Collision& collision, Platform& platform, const AssetManifest& assets,
          ScreenRequest& screens)
      : scene(scene),
        tweens(tweens),
        random(random),
        painter(painter),
        collision(collision),
        platform(platform),
        assets(assets),
        screens(screens) {}
  Context(const Context&) = default;
  Context& operator=(const Context&) = delete;
  virtual ~Context() = default;

  Scene& scene;
  Tweens& tweens;
  Random& random;
  Painter& painter;
  const Collision& collision;
  Platform& platform;
  const AssetManifest& assets;
  ScreenRequest& screens;

  // Creates an entity of the kind at a point and runs its create handler.
  template <typename Kind, typename... Args>
  Kind& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<Kind>(std::forward<Args>(args)...);
    owned->x = x;
    owned->y = y;
    Kind& entity = *owned;
    scene.add(std::move(owned));
    static_cast<Entity&>(entity).on_create(*this);
    return entity;
  }

  // Settles the entity where it stands (Scene says what that promises).
  void settle(Entity& entity) { scene.settle(entity, extent_of(entity, assets)); }

  // The entity leaves at the end of this frame (Scene says how); a handle to it then finds
  // nothing.
  void remove(const Entity& entity) { scene.remove(entity.id()); }

  // Wakes the settled entities whose shapes overlap this one's, for their next turn.
  void wake_touching(const Entity& entity) {
    std::vector<Entity*> touching;
    scene.for_each_settled_near<Entity>(extent_of(entity, assets), [&](Entity& settled) {
      if (collision.overlaps(settled, entity)) touching.push_back(&settled);
    });
    for (Entity* settled : touching)
      scene.wake(*settled);
  }

  // Whether the entity overlaps any entity of the kind, settled ones included.
  template <typename Kind>
  [[nodiscard]] bool touches_any(const Entity& entity) {
    bool found = false;
    scene.for_each_awake<Kind>([&](const Kind& other) {
      if (!found && collision.overlaps(entity, other)) found = true;
    });
    if (found) return true;
    scene.for_each_settled_near<Kind>(extent_of(entity, assets), [&](const Kind& other) {
      if (!found && collision.overlaps(entity, other)) found = true;
    });
    return found;
  }

  // A game names its screens with an enumeration over ScreenIndex.
  template <typename Screen>
  requires std::is_enum_v<Screen>
  void go_to(Screen screen) { screens.go_to(static_cast<ScreenIndex>(screen)); }
  [[nodiscard]] PlatformKind os() const { return platform.kind; }
};

}  // namespace zintra
