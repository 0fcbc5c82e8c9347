#include "werkstatt/rule_without_rounding.hpp"

#include "reference/big_float.hpp"
#include "reference/big_float_functions.hpp"

namespace werkstatt {

namespace {

constexpr std::int64_t constant_bits = 160;

// The number type of the rules without rounding: a double-double whose sum of two values of one
// sign takes the cheaper sum (every value a rule sums is positive: f is on [0;1), g
// everywhere), and the accurate one otherwise.
struct Unrounded {
  DoubleDouble value;
};

// Out of line, each operation: the rules' instances call the one copy, which keeps the page's
// module small.
[[gnu::noinline]] Unrounded operator+(Unrounded a, Unrounded b) {
  if ((a.value.hi >= 0) == (b.value.hi >= 0)) return {add_same_sign(a.value, b.value)};
  return {a.value + b.value};
}

[[gnu::noinline]] Unrounded operator*(Unrounded a, Unrounded b) {
  return {a.value * b.value};
}

// a / b, relative error below about 2^-103: the quotient of the high parts and one correction
// from the remainder.
[[gnu::noinline]] Unrounded operator/(Unrounded a, Unrounded b) {
  const double q1 = a.value.hi / b.value.hi;
  const DoubleDouble remainder = a.value - b.value * q1;
  return {reference::fast_two_sum(q1, remainder.hi / b.value.hi)};
}

}  // namespace

}  // namespace werkstatt

// The rules ask their number type only for whole numbers.
template <>
struct numdemo::NumberOperations<werkstatt::Unrounded> {
  static werkstatt::Unrounded from_integer(std::int32_t i) { return {{static_cast<double>(i), 0}}; }
};

namespace werkstatt {

namespace {

DoubleDouble to_double_double(const reference::BigFloat& value) {
  const double hi = value.to_double();
  const double lo =
      (value - reference::BigFloat(reference::Dyadic::from_double(hi), constant_bits)).to_double();
  return {hi, lo};
}

// The integrand at the exact points i / n. f scaled by n: f(i/n) * n = 4 sqrt((n - i)(n + i)),
// its root taken of an exact integer, f(0) * n = 4n and f(1) = 0; the rule, linear in its values
// and in h, takes them with h / n. g(i/n) = q^i + 1 with q = e^(1/n), the powers as a running
// product (the rules ask for the points in rising order), g(0) = 2 and g(1) = e + 1.
struct ExactValues {
  Integrand integrand;
  std::int32_t n;
  DoubleDouble q;
  DoubleDouble power = q;
  std::int32_t index = 1;

  Unrounded at(std::int16_t i) {
    if (integrand == Integrand::f) {
      const std::int64_t m = std::int64_t{n - i} * std::int64_t{n + i};
      return {times_power_of_two(reference::sqrt_of_integer(m), 4)};
    }
    for (; index < i; ++index) power = power * q;
    return {power + DoubleDouble{1, 0}};
  }
  Unrounded at_zero() const {
    return integrand == Integrand::f ? Unrounded{{4.0 * n, 0}} : Unrounded{{2, 0}};
  }
  Unrounded at_one() const {
    return integrand == Integrand::f ? Unrounded{}
                                     : Unrounded{integral_of(Integrand::g) + DoubleDouble{1, 0}};
  }
};

}  // namespace

DoubleDouble integral_of(Integrand integrand) {
  // pi and e as the double nearest each and the double nearest the rest; the tests hold both to
  // the reference library's pi and e.
  constexpr DoubleDouble pi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
  constexpr DoubleDouble e{0x1.5bf0a8b145769p+1, 0x1.4d57ee2b1013ap-53};
  return integrand == Integrand::f ? pi : e;
}

DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t count) {
  using Operations = numdemo::NumberOperations<Unrounded>;
  const std::int32_t n = count;
  // e^(1/n) is needed only where a rule sums a point of g (n > 0).
  const DoubleDouble q =
      integrand == Integrand::g && n > 0
          ? to_double_double(reference::exp(reference::BigFloat(
                reference::Rational(reference::BigInt(1), reference::BigInt(n)), constant_bits)))
          : DoubleDouble{};
  const Unrounded h =
      Operations::from_integer(1) / Operations::from_integer(integrand == Integrand::f ? n * n : n);
  return integration::QuadratureRules::sum(rule, count, h, ExactValues{integrand, n, q}).value;
}

}  // namespace werkstatt
