// A runtime over probe screens, for tests of the frame order, alarms, tweens and screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/runtime.h"
#include "backends/headless/headless_platform.h"
#include "services/deployment.h"
#include "services/settings_file.h"
#include "tests/support/game_session.h"
#include "tests/support/memory_storage.h"

namespace zintra::test {

// What the probe entities and screens did, in order.
inline std::vector<std::string> events;

// An entity that logs each handler it runs, and runs a test's hook in its step.
class Probe final : public Entity {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] std::string_view kind() const override { return "probe"; }
  void create(Context&) override { log("create"); }
  void screen_start(Context&) override { log("screen_start"); }
  void step(Context& c) override {
    log("step");
    if (on_step) on_step(c, *this);
  }
  void end_step(Context&) override { log("end_step"); }
  void draw(Context&) override { log("draw"); }
  void alarm(Context&, int index) override { log("alarm " + std::to_string(index)); }

  std::function<void(Context&, Probe&)> on_step;

 private:
  void log(const std::string& what) { events.push_back(name_ + " " + what); }
  std::string name_;
};

// Every probe screen places what the test put here, then logs its start routine.
inline std::function<void(Context&)> place_probes;

inline const ScreenDefinition& probe_screen(ScreenId) {
  static const ScreenDefinition definition{720, 1280, View{}, [](Context& c) { place_probes(c); },
                                           [](Context&) { events.push_back("start routine"); }};
  return definition;
}

class RuntimeFixture {
 public:
  RuntimeFixture()
      : device(game_files().manifest, storage, PlatformKind::desktop, 1),
        settings(storage),
        runtime(device.platform(), game_files().manifest, settings, deployment, probe_screen,
                ScreenId::game) {}

  void frame(std::int64_t us = 16667) { runtime.frame(FrameInput{us, {}}); }

  MemoryStorage storage;
  HeadlessPlatform device;
  SettingsFile settings;
  Deployment deployment;
  Runtime runtime;
};

}  // namespace zintra::test
