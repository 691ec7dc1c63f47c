// Social facilities that record every call into a call log, then pass it to the ones they wrap.
#pragma once

#include "diagnostics/call_log.h"
#include "platform/social.h"

namespace zintra {

// Wraps another Social so that each call is written to the log first and then forwarded with the
// same arguments. Logging first puts a call's entry ahead of anything the wrapped object may log
// while handling it.
class RecordingSocial final : public Social {
 public:
  RecordingSocial(Social& inner, CallLog& log) : inner_(inner), log_(log) {}

  void facebook_start() override {
    log_.add("facebook_start");
    inner_.facebook_start();
  }
  // Forwards the dialog even when the log is off; only the logging is skipped.
  void facebook_dialog(std::string_view kind, std::span<const DialogField> fields) override;
  void open_url(std::string_view address) override {
    log_.add("open_url", {address});
    inner_.open_url(address);
  }
  void web_share(std::string_view text, std::string_view link, std::string_view address) override {
    log_.add("web_share", {text, link, address});
    inner_.web_share(text, link, address);
  }
  void rating_prompt(std::string_view message, std::string_view accept, std::string_view decline,
                     std::string_view address) override {
    log_.add("rating_prompt", {message, accept, decline, address});
    inner_.rating_prompt(message, accept, decline, address);
  }

 private:
  // Both are borrowed, so they must outlive this object.
  Social& inner_;
  CallLog& log_;
};

}  // namespace zintra
