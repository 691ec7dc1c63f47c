/*
 * Holds det's sin, cos, atan2 and hypot against the C library and against results worked out
 * beforehand. Each function and its std counterpart sit in one Function with a two-argument shape,
 * so sweeps and tables call them alike. The sweeps draw arguments from an InputSequence with a
 * fixed seed, turn results into ordered integers to measure the gap in ulps, and bound that gap.
 * The specials table demands the library's own result, while the known table leaves the library
 * out, as its rows are where the two may part.
 */
#include "foundation/det_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/det_math_inputs.h"

namespace zintra::test {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double max = std::numeric_limits<double>::max();
// The smallest positive subnormal, 2^-1074. numeric_limits<double>::min() would be the smallest
// normal number instead.
constexpr double least = std::numeric_limits<double>::denorm_min();

// Doubles in order as integers, so a difference of one is one ulp (and -0 meets +0).
std::int64_t ordered(double d) {
  std::int64_t i = 0;
  std::memcpy(&i, &d, sizeof i);
  // As integers, negative doubles grow with their magnitude, so they are mirrored below zero: -0.0
  // is INT64_MIN and gives 0, and the negative subnormal nearest zero is INT64_MIN + 1 and gives
  // -1.
  return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
}

std::uint64_t ulps_apart(double a, double b) {
  // NaNs have no place in the order, so they are settled first. Two NaNs count as equal whatever
  // their payload; one NaN against a number gets the largest distance, which fails the limit of
  // one ulp.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
  const std::int64_t d = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// Lambdas without captures convert to these plain pointers. The one-argument functions accept a
// second argument and ignore it.
struct Function {
  const char* name;
  double (*ours)(double, double);
  double (*library)(double, double);
};

const Function sin_f{"sin", [](double x, double) { return det::sin(x); },
                     [](double x, double) { return std::sin(x); }};
const Function cos_f{"cos", [](double x, double) { return det::cos(x); },
                     [](double x, double) { return std::cos(x); }};
// y comes first, as in std::atan2, so the first value drawn or listed is y.
const Function atan2_f{"atan2", [](double y, double x) { return det::atan2(y, x); },
                       [](double y, double x) { return std::atan2(y, x); }};
const Function hypot_f{"hypot", [](double x, double y) { return det::hypot(x, y); },
                       [](double x, double y) { return std::hypot(x, y); }};

struct Agreement {
  std::uint64_t worst = 0;
  int same = 0;
  int count = 0;
};

// The caller's sequence is advanced in place, so each range goes on where the last one stopped and
// the order of the loops decides the inputs. A one-argument function draws one value per pass and
// gets 0 for the other.
Agreement compare(const Function& f, InputSequence& inputs, double low, double high,
                  bool two_arguments) {
  Agreement out;
  for (int i = 0; i < 20000; ++i) {
    const double a = inputs.in(low, high);
    const double b = two_arguments ? inputs.in(low, high) : 0;
    const std::uint64_t apart = ulps_apart(f.ours(a, b), f.library(a, b));
    if (apart > out.worst) out.worst = apart;
    out.same += apart == 0 ? 1 : 0;
    ++out.count;
  }
  return out;
}

void expect_close(const Agreement& a) {
  // The C library is itself off by up to about half an ulp, so one ulp apart is as close as two
  // good implementations can be; where they differ, ours is the correctly rounded one.
  EXPECT_LE(a.worst, 1u);
  // Multiplying before dividing keeps the integer share from rounding to zero: 20000 * 99 / 100 is
  // 19800, so at most 200 results of a sweep may differ.
  EXPECT_GE(a.same, a.count * 99 / 100);
}

TEST(DetMath, WithinAnUlpOfTheCLibraryOverEveryRange) {
  InputSequence inputs(14);
  for (const Function* f : {&sin_f, &cos_f}) {
    for (const InputRange& range : angle_ranges) {
      SCOPED_TRACE(std::string(f->name) + " " + range.name);
      expect_close(compare(*f, inputs, range.low, range.high, false));
    }
  }
  for (const Function* f : {&atan2_f, &hypot_f}) {
    for (const InputRange& range : plane_ranges) {
      SCOPED_TRACE(std::string(f->name) + " " + range.name);
      expect_close(compare(*f, inputs, range.low, range.high, true));
    }
  }
}

// Both values are drawn for sin and cos too, though they use only the first. The worst gap alone
// is bounded here; no share of identical results is asked for.
TEST(DetMath, WithinAnUlpOfTheCLibraryForAnyFiniteArguments) {
  InputSequence inputs(15);
  for (const Function* f : {&sin_f, &cos_f, &atan2_f, &hypot_f}) {
    SCOPED_TRACE(f->name);
    std::uint64_t worst = 0;
    for (int i = 0; i < 20000; ++i) {
      const double a = inputs.any_finite();
      const double b = inputs.any_finite();
      const std::uint64_t apart = ulps_apart(f->ours(a, b), f->library(a, b));
      if (apart > worst) worst = apart;
    }
    EXPECT_LE(worst, 1u);
  }
}

struct Special {
  const Function* f;
  double a;
  double b;
};

// Signed zeros, infinities, NaNs and extremes: the same result as the C library to the bit
// (NaN for NaN).
const Special specials[] = {
    {&sin_f, 0.0, 0},
    {&sin_f, -0.0, 0},
    {&sin_f, inf, 0},
    {&sin_f, -inf, 0},
    {&sin_f, nan, 0},
    {&sin_f, least, 0},
    {&sin_f, -max, 0},
    {&sin_f, 0x1.921fb54442d18p+0, 0},  // pi/2
    {&sin_f, 0x1.921fb54442d18p+1, 0},  // pi
    {&sin_f, 1e22, 0},
    {&sin_f, 0x1.6ac5b262ca1ffp+849, 0},  // 6381956970095103 * 2^797, within 2^-60 of one
    {&cos_f, 0.0, 0},
    {&cos_f, -0.0, 0},
    {&cos_f, inf, 0},
    {&cos_f, nan, 0},
    {&cos_f, 0x1.921fb54442d18p+0, 0},
    {&cos_f, max, 0},
    {&atan2_f, 0.0, 0.0},
    {&atan2_f, 0.0, -0.0},
    {&atan2_f, -0.0, -0.0},
    {&atan2_f, -0.0, 1.0},
    {&atan2_f, 0.0, -1.0},
    {&atan2_f, 1.0, 0.0},
    {&atan2_f, -1.0, -0.0},
    {&atan2_f, inf, inf},
    {&atan2_f, inf, -inf},
    {&atan2_f, -inf, -inf},
    {&atan2_f, -inf, 3.0},
    {&atan2_f, 3.0, inf},
    {&atan2_f, 3.0, -inf},
    {&atan2_f, -3.0, -inf},
    {&atan2_f, nan, 1.0},
    {&atan2_f, 1.0, nan},
    {&atan2_f, 1.0, 1.0},
    {&atan2_f, -1.0, -1.0},
    {&atan2_f, max, least},
    {&atan2_f, least, max},
    {&atan2_f, least, -max},
    {&atan2_f, -0x1.6a487aec07ccap+10, 0x1.69cb4710c7341p+10},
    {&hypot_f, 3.0, 4.0},
    {&hypot_f, -3.0, 4.0},
    {&hypot_f, 0.0, -0.0},
    {&hypot_f, 0.0, -7.0},
    {&hypot_f, inf, nan},
    {&hypot_f, nan, -inf},
    {&hypot_f, nan, 1.0},
    {&hypot_f, max, max},
    {&hypot_f, max, 1.0},
    {&hypot_f, least, least},
    {&hypot_f, 1e-310, 3e-310},
    {&hypot_f, 1e300, 1e-300},
};

TEST(DetMath, SpecialValuesMatchTheCLibraryBitForBit) {
  for (const Special& s : specials) {
    SCOPED_TRACE(std::string(s.f->name) + "(" + std::to_string(s.a) + ", " + std::to_string(s.b) +
                 ")");
    const double ours = s.f->ours(s.a, s.b);
    const double library = s.f->library(s.a, s.b);
    // The sign and payload of a NaN may differ between implementations, so being NaN is enough.
    if (std::isnan(library)) {
      EXPECT_TRUE(std::isnan(ours)) << ours;
    } else {
      EXPECT_EQ(ordered(ours), ordered(library)) << std::hexfloat << ours << " " << library;
      // ordered gives 0 for both zeros, so the sign needs its own check: atan2(-0.0, 1.0) has to
      // be -0.0.
      EXPECT_EQ(std::signbit(ours), std::signbit(library));
    }
  }
}

struct Known {
  const Function* f;
  double a;
  double b;
  double correctly_rounded;
};

// Correctly rounded results, worked out with 3000-bit arithmetic: the hardest reductions, and
// inputs where glibc misses.
const Known known[] = {
    // 6381956970095103 * 2^797 lies within 2^-60 of a multiple of pi/2; glibc's cos is 8 ulps off.
    {&cos_f, 0x1.6ac5b262ca1ffp+849, 0, -0x1.14ae72e6ba22fp-61},
    {&sin_f, 0x1.6ac5b262ca1ffp+849, 0, 1.0},
    {&sin_f, 1e22, 0, -0x1.b453ab76bf397p-1},
    {&cos_f, 1e22, 0, 0x1.0be2cef01c8f4p-1},
    // A bolt's length and angle on the game screen, where glibc rounds the wrong way.
    {&hypot_f, 0x1.3dfd4a3f277cap+8, 0x1.3e6b556316fep+8, 0x1.c2024dd2f1ac6p+8},
    {&sin_f, 0x1.108f61f16bd9fp+1, 0, 0x1.b22e384211b81p-1},
};

TEST(DetMath, CorrectlyRoundedWhereTheCLibraryIsNot) {
  for (const Known& k : known) {
    SCOPED_TRACE(k.f->name);
    // Plain equality, so a result one ulp away fails. The row's library function is not called.
    EXPECT_EQ(k.f->ours(k.a, k.b), k.correctly_rounded) << std::hexfloat << k.a << " " << k.b;
  }
}

}  // namespace
}  // namespace zintra::test
