// The double instance of the rules and series methods: what the formulas take from IEEE double
// beyond its four operations. Host floating point lives here, in the charts, and nowhere in the
// programs.
#pragma once

#include <cmath>
#include <cstdint>

#include "numdemo/number_operations.hpp"

template <>
struct numdemo::NumberOperations<double> {
  static constexpr double from_integer(std::int32_t i) { return static_cast<double>(i); }
  static double absolute(double x) { return std::fabs(x); }
  static constexpr double square(double x) { return x * x; }
  static double square_root(double x) { return std::sqrt(x); }
  static double exponential(double x) { return std::exp(x); }
  // The double nearest 1E-6, as the Real6 bound is the Real6 nearest it.
  static constexpr double one_millionth() { return 1e-6; }
};
