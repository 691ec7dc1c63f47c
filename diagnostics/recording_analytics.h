// Analytics that record every event into a call log, then pass it to the analytics they wrap.
#pragma once

#include "diagnostics/call_log.h"
#include "platform/analytics.h"

namespace zintra {

class RecordingAnalytics final : public Analytics {
 public:
  RecordingAnalytics(Analytics& inner, CallLog& log) : inner_(inner), log_(log) {}

  void start(std::string_view key) override {
    log_.add("analytics_start", {key});
    inner_.start(key);
  }
  void event(std::string_view name, double value) override {
    log_.add("analytics_event", {name, value});
    inner_.event(name, value);
  }
  void event(std::string_view name, std::string_view value) override {
    log_.add("analytics_event", {name, value});
    inner_.event(name, value);
  }

 private:
  Analytics& inner_;
  CallLog& log_;
};

}  // namespace zintra
