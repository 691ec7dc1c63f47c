// Sine, cosine, arctangent and hypotenuse that give the same bits on every build. The C
// libraries of glibc and emscripten differ in the last bits of these, and a launch recorded in
// one build must replay exactly in the other. Each result is within an ulp of the exact value,
// nearly always the correctly rounded one; special values are those of the C library.
#pragma once

namespace zintra::det {

[[nodiscard]] double sin(double x) noexcept;
[[nodiscard]] double cos(double x) noexcept;
[[nodiscard]] double atan2(double y, double x) noexcept;
[[nodiscard]] double hypot(double x, double y) noexcept;

}  // namespace zintra::det
