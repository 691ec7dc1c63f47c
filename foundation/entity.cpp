/*
 * Counts an entity's alarms down, returning at once when none is pending.
 */
#include "foundation/entity.h"

namespace zintra {

void Entity::run_alarms(Context& context) {
  if (!alarms_pending_) return;
  // Cleared before the handlers run, so an alarm they set raises it again.
  alarms_pending_ = false;
  for (int i = 0; i < alarm_count; ++i) {
    int& left = alarms_[static_cast<std::size_t>(i)];
    if (left <= 0) continue;
    if (--left == 0) {
      left = -1;
      on_alarm(context, i);
    } else {
      alarms_pending_ = true;
    }
  }
}

}  // namespace zintra
