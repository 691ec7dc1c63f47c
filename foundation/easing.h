// The game's three easing curves: value at time t of a change from start over duration d.
#pragma once

namespace zintra {

enum class Ease { EaseLinear, EaseOutBack, EaseOutBack2 };

[[nodiscard]] double ease(Ease curve, double t, double start, double change, double d);

}  // namespace zintra
