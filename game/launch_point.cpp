#include "game/launch_point.h"

namespace zintra {

LaunchPoint launch_point;

}  // namespace zintra
