// Everything reihe.html shows of one evaluation of exp_series: the program's steps in Real6, the
// same steps in double, the exact series beside them, and what that says about cancellation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numdemo/real6.hpp"
#include "reference/big_float.hpp"
#include "werkstatt/series_trace.hpp"

namespace werkstatt {

// The precision of the exact series. Each partial sum has an error below
// k * 2^-(series_bits - 2) * max |t_j|, which within the program's range of x (max |t| below
// 2^69, k below 2^8) stays under 10^-57; the partial sums of the program's x are far larger
// (e^-50 is 1.9 * 10^-22), so the 20 digits shown are the exact ones with 15 to spare.
inline constexpr std::int64_t series_bits = 256;

// The exact series of an argument, term after term as far as it has been asked for: the page
// fills its table a few rows at a time.
class ExactSeries {
 public:
  explicit ExactSeries(const reference::BigFloat& argument) : argument_(argument) {}
  // The partial sum 1 + y + ... + y^k/k! for k >= 1, computing the terms up to k.
  const reference::BigFloat& sum(std::size_t k);

 private:
  reference::BigFloat argument_;
  reference::BigFloat term_{reference::Dyadic(1), series_bits};
  std::vector<reference::BigFloat> sums_;
};

struct SeriesView {
  SeriesMethod method = SeriesMethod::unstable;
  numdemo::Real6 x;
  SeriesTrace<numdemo::Real6> real6;  // as the program computes it
  SeriesTrace<double> in_double;      // the same steps in double, from the same x
  // The summed argument: x, or y = x / 2^m for the stable method (halving is exact).
  reference::BigFloat summed{reference::Dyadic(), series_bits};
  reference::BigFloat summed_exp{reference::Dyadic(1),
                                 series_bits};  // e^y, what the sum approaches
  // e^(y * 2^i) for i = 1 to m: what each squaring approximates; the last is e^x.
  std::vector<reference::BigFloat> exact_squarings;
  reference::BigFloat exact_exp{reference::Dyadic(1), series_bits};  // e^x
  std::size_t largest_term = 0;  // the index (k - 1) of the largest |term| in Real6
  // log10(max |t_k| / e^y) of the exact series, max over k >= 0 (t_0 = 1): the digits that
  // cancellation costs the sum; 0 for y >= 0, where every term is positive.
  double digits_lost = 0;
};

// The run-time error of the program, if any, passes; the program's range of x never has one.
SeriesView view_series(SeriesMethod method, numdemo::Real6 x);

// |a - b| / |b| as a double (0 for a == b); b must not be zero.
double relative_difference(const reference::Dyadic& a, const reference::Dyadic& b);

}  // namespace werkstatt
