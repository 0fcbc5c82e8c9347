/*
 * Finds the crossover in two independent ways: by scanning the measured errors from the largest n
 * down, and by solving the method's power law for the n that meets the median rounding error.
 */
#include "charts/crossover.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace charts {

std::optional<std::int16_t> measured_crossover(const std::vector<ErrorSplit>& rows) {
  std::optional<std::int16_t> from;
  // From the largest n down: the run of n at which rounding is the larger, up to the last n.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // A tie counts for the method and ends the run; at the last n it leaves the result empty.
    if (std::fabs(row->rounding_error) <= std::fabs(row->method_error)) break;
    from = row->n;
  }
  return from;
}

double predicted_crossover(const std::vector<ErrorSplit>& rows, double order) {
  const auto at_64 =
      std::find_if(rows.begin(), rows.end(), [](const ErrorSplit& row) { return row.n == 64; });
  if (at_64 == rows.end()) throw std::logic_error("the rows have no n = 64 for the law");
  const double constant = std::fabs(at_64->method_error) * std::pow(64.0, order);

  std::vector<double> rounding;
  for (const ErrorSplit& row : rows) rounding.push_back(std::fabs(row.rounding_error));
  std::sort(rounding.begin(), rounding.end());
  const std::size_t middle = rounding.size() / 2;
  const double median =
      rounding.size() % 2 != 0 ? rounding[middle] : (rounding[middle - 1] + rounding[middle]) / 2;
  // For order 2, a method error of 1e-4 at n = 64 gives the constant 0.4096; a median of 1e-10
  // then gives the root of 4.096e9, n = 64000.
  return std::pow(constant / median, 1 / order);
}

}  // namespace charts
