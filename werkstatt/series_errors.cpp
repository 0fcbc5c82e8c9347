#include "werkstatt/series_errors.hpp"

#include <cmath>

#include "charts/exact_series.hpp"
#include "reference/big_float.hpp"
#include "reference/big_int.hpp"

namespace werkstatt {

namespace {

using reference::BigFloat;
using reference::BigInt;
using reference::Dyadic;

BigFloat big(const Dyadic& value) {
  return BigFloat(value, series_bits);
}

// The method without rounding with `terms` terms: the series of the summed argument y = p / q
// as an exact fraction, then squared back once per halving. The squarings are taken at
// series_bits rather than exactly: a fraction of some hundred bits squared seven times has
// tens of thousands, too many for an update within a frame, and each rounded squaring adds a
// relative error below 2^(1 - series_bits), which the doublings of the later ones make at most
// 2^(halvings + 2 - series_bits) in all, some 10^-70, far below the smallest cut-off error
// within the program's range of x (about 10^-42 at x = 80).
BigFloat without_rounding(const SeriesView& view, std::int32_t terms) {
  const Dyadic& y = view.summed.value();
  BigInt p = y.mantissa();
  BigInt q = 1;
  if (y.exponent() >= 0) {
    p = p << y.exponent();
  } else {
    q = q << -y.exponent();
  }
  const charts::ExactFraction<BigInt> sum = charts::partial_sum(p, q, terms);
  BigFloat value = big(Dyadic(sum.numerator)) / big(Dyadic(sum.denominator));
  for (std::size_t i = 0; i < view.real6.halvings.size(); ++i) value = value * value;
  return value;
}

ErrorSplit split(const SeriesView& view, const Dyadic& result, std::int32_t terms,
                 double unit_roundoff) {
  const BigFloat& truth = view.exact_exp;
  const BigFloat value = big(result);
  const BigFloat cut_off = without_rounding(view, terms);
  ErrorSplit error;
  error.total = ((value - truth) / truth).to_double();
  error.cutoff = ((cut_off - truth) / truth).to_double();
  error.rounding = ((value - cut_off) / truth).to_double();
  error.without_rounding = cut_off.to_double();
  error.cutoff_rules = std::fabs(error.cutoff) >= std::fabs(error.rounding);
  error.cancellation = view.method == SeriesMethod::unstable && !error.cutoff_rules &&
                       std::fabs(error.rounding) > terms * unit_roundoff;
  return error;
}

}  // namespace

SeriesErrors split_errors(const SeriesView& view) {
  SeriesErrors errors;
  errors.real6 = split(view, Dyadic::from_real6(view.real6.result.value),
                       view.real6.result.term_count, real6_unit_roundoff);
  errors.in_double = split(view, Dyadic::from_double(view.in_double.result.value),
                           view.in_double.result.term_count, double_unit_roundoff);
  return errors;
}

}  // namespace werkstatt
