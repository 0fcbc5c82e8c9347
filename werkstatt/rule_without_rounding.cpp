#include "werkstatt/rule_without_rounding.hpp"

#include "reference/big_float.hpp"
#include "reference/big_float_functions.hpp"

namespace werkstatt {

namespace {

constexpr std::int64_t constant_bits = 160;

DoubleDouble to_double_double(const reference::BigFloat& value) {
  const double hi = value.to_double();
  const double lo =
      (value - reference::BigFloat(reference::Dyadic::from_double(hi), constant_bits)).to_double();
  return {hi, lo};
}

// The interior sums of a rule over i = 1 to last: all of them, and split by odd and even i.
struct PointSums {
  DoubleDouble odd;
  DoubleDouble even;
};

// f(i/n) * n = 4 sqrt((n - i)(n + i)): the division by n is left to the closing formula.
template <typename Each>
void for_each_f(std::int32_t n, std::int32_t last, Each each) {
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::int64_t m = std::int64_t{n - i} * std::int64_t{n + i};
    each(i, times_power_of_two(sqrt_of_integer(m), 4));
  }
}

// g(i/n) = q^i + 1 with q = e^(1/n).
template <typename Each>
void for_each_g(std::int32_t n, std::int32_t last, Each each) {
  if (last < 1) return;
  const reference::BigFloat q = reference::exp(reference::BigFloat(
      reference::Rational(reference::BigInt(1), reference::BigInt(n)), constant_bits));
  const DoubleDouble step = to_double_double(q);
  DoubleDouble power = step;
  for (std::int32_t i = 1; i <= last; ++i) {
    each(i, power + DoubleDouble{1, 0});
    power = power * step;
  }
}

// The points a rule sums: 1 .. n-1 (trapezoid, Simpson, MacLaurin's odd ones) or 1 .. n.
std::int32_t last_point(Rule rule, std::int32_t n) {
  return rule == Rule::rectangle ? n : n - 1;
}

}  // namespace

DoubleDouble integral_of(Integrand integrand) {
  // pi and e as the double nearest each and the double nearest the rest; the tests hold both to
  // the reference library's pi and e.
  constexpr DoubleDouble pi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
  constexpr DoubleDouble e{0x1.5bf0a8b145769p+1, 0x1.4d57ee2b1013ap-53};
  return integrand == Integrand::f ? pi : e;
}

DoubleDouble rule_without_rounding(Rule rule, Integrand integrand, std::int16_t count) {
  const std::int32_t n = count;
  const std::int32_t last = last_point(rule, n);
  PointSums sums;
  const auto add = [&](std::int32_t i, DoubleDouble value) {
    if (rule == Rule::maclaurin && i % 2 == 0) return;
    // Every value is positive (f is on [0;1), g everywhere).
    if (i % 2 == 0) {
      sums.even = add_same_sign(sums.even, value);
    } else {
      sums.odd = add_same_sign(sums.odd, value);
    }
  };
  // f's values come scaled by n, g's not; the end points likewise.
  DoubleDouble first;
  DoubleDouble end;
  double scale = 1;
  if (integrand == Integrand::f) {
    for_each_f(n, last, add);
    first = {4.0 * n, 0};  // f(0) * n
    end = {};              // f(1) = 0
    scale = n;
  } else {
    for_each_g(n, last, add);
    first = {2, 0};
    end = integral_of(Integrand::g) + DoubleDouble{1, 0};  // e + 1
  }
  const DoubleDouble all = sums.odd + sums.even;
  // The closing formulas of the templates with h = 1 / n, f's values divided back by n.
  DoubleDouble total;
  switch (rule) {
    case Rule::trapezoid:
      total = ((first + all * 2.0) + end) / 2.0;
      break;
    case Rule::simpson:
      total = (((first + sums.odd * 4.0) + sums.even * 2.0) + end) / 3.0;
      break;
    case Rule::maclaurin:
      total = sums.odd * 2.0;
      break;
    case Rule::rectangle:
      total = all;
      break;
  }
  return total / static_cast<double>(n) / scale;
}

}  // namespace werkstatt
