#include "foundation/entity.h"

namespace zintra {

void Entity::run_alarms(Context& context) {
  for (int i = 0; i < alarm_count; ++i) {
    int& left = alarms_[static_cast<std::size_t>(i)];
    if (left <= 0) continue;
    if (--left == 0) {
      left = -1;
      alarm(context, i);
    }
  }
}

}  // namespace zintra
