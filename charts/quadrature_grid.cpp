/*
 * Joins a linear and a geometric stretch of n into one strictly ascending list.
 */
#include "charts/quadrature_grid.hpp"

#include <cmath>

namespace charts {

std::vector<std::int16_t> quadrature_counts() {
  std::vector<std::int16_t> counts;
  for (std::int16_t n = 2; n <= 64; n += 2) counts.push_back(n);
  constexpr int steps = 100;
  const double log_span = std::log(32766.0 / 64.0);
  for (int k = 1; k <= steps; ++k) {
    const double n = 64.0 * std::exp(log_span * k / steps);
    // Rounding the half keeps n even: about 68.12 at k = 1 becomes 68; the last, 32766, still fits
    // int16_t.
    counts.push_back(static_cast<std::int16_t>(2 * std::lround(n / 2)));
  }
  return counts;
}

}  // namespace charts
