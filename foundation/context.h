// What every handler is given: the shown screen and the services it may use.
#pragma once

#include <memory>
#include <utility>

#include "foundation/collision.h"
#include "foundation/painter.h"
#include "foundation/random.h"
#include "foundation/scene.h"
#include "game/screen_id.h"
#include "foundation/tween.h"
#include "platform/asset_manifest.h"
#include "platform/platform.h"

namespace zintra {

class SettingsFile;
struct Deployment;

// A change of screen asked for by a handler; the runtime applies it at the end of the frame.
class ScreenRequest {
 public:
  // The first request of a frame wins: the first wait to complete ends the screen.
  void go_to(ScreenId screen) {
    if (!next_) next_ = screen;
  }
  [[nodiscard]] std::optional<ScreenId> take() { return std::exchange(next_, std::nullopt); }

 private:
  std::optional<ScreenId> next_;
};

struct Context {
  Scene& scene;
  Tweens& tweens;
  Random& random;
  Painter& painter;
  const Collision& collision;
  Platform& platform;
  const AssetManifest& assets;
  ScreenRequest& screens;
  SettingsFile& settings;
  const Deployment& deployment;

  // Creates an entity of the kind at a point and runs its create handler.
  template <typename Kind, typename... Args>
  Kind& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<Kind>(std::forward<Args>(args)...);
    owned->x = x;
    owned->y = y;
    Kind& entity = *owned;
    scene.add(std::move(owned));
    entity.create(*this);
    return entity;
  }

  void go_to(ScreenId screen) { screens.go_to(screen); }
  [[nodiscard]] PlatformKind os() const { return platform.kind; }
};

}  // namespace zintra
