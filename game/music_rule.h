// Starts the looped music unless sound is off or it already plays.
#pragma once

namespace zintra {

struct Context;

void music_rule(Context& context);

}  // namespace zintra
