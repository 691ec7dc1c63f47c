// The deterministic maths against the C library's, per call, on the angles and distances the
// game feeds them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/det_math.h"
#include "tests/foundation/det_math_inputs.h"

namespace {

using namespace zintra;

// Both sides of a det/std pair build their inputs with the same fixed 7 and the same range, so
// neither gets values of its own.
std::vector<double> inputs(double low, double high) {
  test::InputSequence sequence(7);
  std::vector<double> out(4096);
  for (double& x : out)
    x = sequence.in(low, high);
  return out;
}

template <double (*f)(double)>
void One(benchmark::State& state) {
  const std::vector<double> xs = inputs(-3000, 3000);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(xs[i]));
    // The mask wraps the index because 4096 is a power of two: 4095 + 1 = 4096, and 4096 & 4095 =
    // 0.
    i = (i + 1) & (xs.size() - 1);
  }
}

template <double (*f)(double, double)>
void Two(benchmark::State& state) {
  const std::vector<double> xs = inputs(-2000, 2000);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(xs[i], xs[i + 1]));
    // Stepping by two keeps i even, so i + 1 is at most 4095 and stays inside the vector.
    i = (i + 2) & (xs.size() - 1);
  }
}

// std::sin is an overload set; a wrapper gives the template one plain function of double.
double std_sin(double x) {
  return std::sin(x);
}
double std_cos(double x) {
  return std::cos(x);
}
double std_atan2(double y, double x) {
  return std::atan2(y, x);
}
double std_hypot(double x, double y) {
  return std::hypot(x, y);
}

BENCHMARK(One<det::sin>)->Name("det::sin");
BENCHMARK(One<std_sin>)->Name("std::sin");
BENCHMARK(One<det::cos>)->Name("det::cos");
BENCHMARK(One<std_cos>)->Name("std::cos");
BENCHMARK(Two<det::atan2>)->Name("det::atan2");
BENCHMARK(Two<std_atan2>)->Name("std::atan2");
BENCHMARK(Two<det::hypot>)->Name("det::hypot");
BENCHMARK(Two<std_hypot>)->Name("std::hypot");

}  // namespace

BENCHMARK_MAIN();
