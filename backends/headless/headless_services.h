// Game services, analytics and social facilities that do nothing. The sign-in status is
// whatever the test sets; a sign-in request does not change it.
#pragma once

#include "platform/null_services.h"

namespace zintra {

class HeadlessServices final : public NullServices {
 public:
  [[nodiscard]] bool signed_in() override { return signed_in_; }

  void set_signed_in(bool on) { signed_in_ = on; }

 private:
  bool signed_in_ = false;
};

}  // namespace zintra
