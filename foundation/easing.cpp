#include "foundation/easing.h"

namespace zintra {
namespace {

// A back curve: overshoots the destination, then settles on it at t = d.
double out_back(double t, double start, double change, double d, double overshoot) {
  const double p = t / d - 1;
  return start + change * (p * p * ((overshoot + 1) * p + overshoot) + 1);
}

}  // namespace

double ease(Ease curve, double t, double start, double change, double d) {
  switch (curve) {
    case Ease::EaseLinear:
      return start + change * t / d;
    case Ease::EaseOutBack:
      return out_back(t, start, change, d, 4);
    case Ease::EaseOutBack2:
      return out_back(t, start, change, d, 2);
  }
  return start + change;
}

}  // namespace zintra
