// A runtime over probe screens and a platform that does nothing, for tests of the frame order,
// alarms, tweens and screens: no game in it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/runtime.h"
#include "tests/foundation/null_platform.h"

namespace zintra::test {

// What the probe entities and screens did, in order.
inline std::vector<std::string> events;

// An entity that logs each handler it runs, and runs a test's hook in its step.
class Probe final : public Entity {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] std::string_view kind() const override { return "probe"; }
  void on_create(Context&) override { log("create"); }
  void on_screen_start(Context&) override { log("screen_start"); }
  void on_step(Context& c) override {
    log("step");
    if (on_step_hook) on_step_hook(c, *this);
  }
  void on_end_step(Context&) override { log("end_step"); }
  void on_draw(Context&) override { log("draw"); }
  void on_alarm(Context&, int index) override { log("alarm " + std::to_string(index)); }

  std::function<void(Context&, Probe&)> on_step_hook;

 private:
  void log(const std::string& what) { events.push_back(name_ + " " + what); }
  std::string name_;
};

// Every probe screen places what the test put here, then logs its start routine.
inline std::function<void(Context&)> place_probes;

// One sprite, a 40 x 40 square about its origin, for pointer tests.
inline AssetManifest probe_manifest() {
  SpriteInfo square{"square", "square.png", 40, 40, 20, 20, {}};
  square.shape.kind = Shape::Kind::polygon;
  square.shape.points = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
  return AssetManifest{{square}, {}, {}};
}

class ProbeClient final : public RuntimeClient {
 public:
  std::unique_ptr<Context> extend(const Context& runtime) override {
    return std::make_unique<Context>(runtime);
  }
  const ScreenDefinition& screen(ScreenIndex /*index*/) const override {
    static const ScreenDefinition definition{720, 1280, View{}, [](Context& c) { place_probes(c); },
                                             [](Context&) { events.push_back("start routine"); }};
    return definition;
  }
  void clock(std::int64_t microseconds) override { clocks.push_back(microseconds); }

  std::vector<std::int64_t> clocks;
};

class RuntimeFixture {
 public:
  RuntimeFixture() { runtime.start(0); }

  void frame(std::int64_t us = 16667) { runtime.frame(FrameInput{us, {}}); }

  NullPlatform device;
  AssetManifest manifest = probe_manifest();
  ProbeClient client;
  Platform platform = device.platform();
  Runtime runtime{platform, manifest, client};
};

}  // namespace zintra::test
