// The double instances of the rules and series methods: what the formulas take from IEEE double
// beyond its four operations. Host floating point lives here, in the charts, and nowhere in the
// programs.
#pragma once

#include <cmath>
#include <cstdint>

#include "exp_series/series_method_templates.hpp"
#include "integration/integrand_templates.hpp"

template <>
struct integration::NumberOperations<double> {
  static constexpr double from_integer(std::int32_t i) { return static_cast<double>(i); }
  static double square_root(double x) { return std::sqrt(x); }
  static double exponential(double x) { return std::exp(x); }
};

template <>
struct exp_series::NumberOperations<double> {
  static constexpr double from_integer(std::int32_t i) { return static_cast<double>(i); }
  static double absolute(double x) { return std::fabs(x); }
  static constexpr double square(double x) { return x * x; }
  // The double nearest 1E-6, as the Real6 bound is the Real6 nearest it.
  static constexpr double term_threshold() { return 1e-6; }
};
