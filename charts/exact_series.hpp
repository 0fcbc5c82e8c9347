// The methods of exp_series without rounding: the same sums with the same number of terms, as
// exact fractions of whole numbers. Their distance to e^x is the cut-off error, what stopping
// the series costs before any rounding; the charts' cut-off columns (exact_columns.hpp) and
// reihe.html's split of each error (werkstatt/series_errors.hpp) are both made from these.
//
// Integer is any exact whole-number type with +, * and construction from std::int64_t: GMP's in
// numdemo_charts, the reference library's BigInt in the page.
#pragma once

#include <cstdint>

namespace charts {

// A sum of the series as numerator / denominator, not reduced.
template <typename Integer>
struct ExactFraction {
  Integer numerator;
  Integer denominator;
};

// 1 + y + y^2/2! + ... + y^n/n! for y = p / q (q > 0), exactly, in Horner's form
// 1 + y/1 (1 + y/2 (... (1 + y/n))): with T_n = 1 and T_j = 1 + y/(j+1) T_(j+1) = U_j / V_j,
// V_j = q (j+1) V_(j+1) and U_j = V_j + p U_(j+1), all whole numbers.
template <typename Integer>
ExactFraction<Integer> partial_sum(const Integer& p, const Integer& q, std::int32_t n) {
  Integer numerator(std::int64_t{1});
  Integer denominator(std::int64_t{1});
  for (std::int32_t j = n - 1; j >= 0; --j) {
    denominator = denominator * (q * Integer(std::int64_t{j} + 1));
    numerator = denominator + numerator * p;
  }
  return {numerator, denominator};
}

// The stable method's sum squared back once per halving, exactly.
template <typename Integer>
ExactFraction<Integer> squared_back(ExactFraction<Integer> sum, std::int32_t halvings) {
  for (std::int32_t i = 0; i < halvings; ++i) {
    sum.numerator = sum.numerator * sum.numerator;
    sum.denominator = sum.denominator * sum.denominator;
  }
  return sum;
}

// The direct sum of the program, 1 + x + ... + x^n/n!, for x = halves / 2.
template <typename Integer>
ExactFraction<Integer> direct_sum(std::int32_t halves, std::int32_t terms) {
  return partial_sum(Integer(std::int64_t{halves}), Integer(std::int64_t{2}), terms);
}

// The stable method for x = halves / 2: halved `halvings` times, the series of y = x /
// 2^halvings up to y^n/n!, squared once per halving.
template <typename Integer>
ExactFraction<Integer> halved_sum(std::int32_t halves, std::int32_t halvings, std::int32_t terms) {
  return squared_back(
      partial_sum(Integer(std::int64_t{halves}), Integer(std::int64_t{2} << halvings), terms),
      halvings);
}

}  // namespace charts
