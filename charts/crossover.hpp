// Where rounding takes over from the method in a quadrature rule: the n from which a number
// type's rounding error stays above the method's error, as measured on a grid of n, and as the
// method's law and the typical rounding error predict it. crossover.csv and quadratur.html take
// it from here, so that the chart and the page name the same n.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace charts {

// One n of a rule over one integrand, both errors signed: the method's (the rule without
// rounding minus the integral) and that of one number type's rounding (its sum minus the rule
// without rounding).
struct ErrorSplit {
  std::int16_t n = 0;
  double method_error = 0;
  double rounding_error = 0;
};

// The smallest n of the rows (in rising n) from which |rounding error| > |method error| at that
// n and at every larger n of the rows; none where the rounding error is not the larger at the
// last n.
std::optional<std::int16_t> measured_crossover(const std::vector<ErrorSplit>& rows);

// The n where the method error's law C·n^-p falls to the typical rounding error rho:
// (C / rho)^(1/p), with C = |method error at n = 64| · 64^p and rho the median |rounding error|
// over the rows (the mean of the two middle values for an even count). The rows must hold
// n = 64 (std::logic_error otherwise).
double predicted_crossover(const std::vector<ErrorSplit>& rows, double order);

}  // namespace charts
