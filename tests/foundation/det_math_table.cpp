// Prints the deterministic maths' results for a fixed table of inputs, one line each in hex, so
// the native build's table can be compared with the browser toolchain's (run by node).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/det_math.h"
#include "tests/foundation/det_math_inputs.h"

namespace {

std::uint64_t bits_of(double d) {
  std::uint64_t b = 0;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

void print(const char* name, double a, double b, double result) {
  std::printf("%s %016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", name, bits_of(a), bits_of(b),
              bits_of(result));
}

}  // namespace

int main() {
  using namespace zintra;
  test::InputSequence inputs(2026);
  constexpr int per_range = 500;
  for (const test::InputRange& range : test::angle_ranges) {
    for (int i = 0; i < per_range; ++i) {
      const double x = inputs.in(range.low, range.high);
      print("sin", x, 0, det::sin(x));
      print("cos", x, 0, det::cos(x));
    }
  }
  for (const test::InputRange& range : test::plane_ranges) {
    for (int i = 0; i < per_range; ++i) {
      const double a = inputs.in(range.low, range.high);
      const double b = inputs.in(range.low, range.high);
      print("atan2", a, b, det::atan2(a, b));
      print("hypot", a, b, det::hypot(a, b));
    }
  }
  for (int i = 0; i < per_range; ++i) {
    const double a = inputs.any_finite();
    const double b = inputs.any_finite();
    print("sin", a, 0, det::sin(a));
    print("cos", a, 0, det::cos(a));
    print("atan2", a, b, det::atan2(a, b));
    print("hypot", a, b, det::hypot(a, b));
  }
  return 0;
}
