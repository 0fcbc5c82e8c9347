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

// e^(1/n), to double-double precision.
[[gnu::noinline]] DoubleDouble root_of_e(std::int32_t n) {
  return to_double_double(reference::exp(reference::BigFloat(
      reference::Rational(reference::BigInt(1), reference::BigInt(n)), constant_bits)));
}

}  // namespace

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

ExactValues::ExactValues(Integrand integrand, std::int16_t n) : integrand_(integrand), n_(n) {}

Unrounded ExactValues::at(std::int16_t i) {
  if (integrand_ == Integrand::f) {
    const std::int64_t m = std::int64_t{n_ - i} * std::int64_t{n_ + i};
    return {times_power_of_two(reference::sqrt_of_integer(m), 4)};
  }
  // e^(1/n) once the first point of g is asked for.
  if (index_ == 0) {
    q_ = root_of_e(n_);
    power_ = q_;
    index_ = 1;
  }
  for (; index_ < i; ++index_) power_ = power_ * q_;
  return {power_ + DoubleDouble{1, 0}};
}

Unrounded ExactValues::at_zero() const {
  return integrand_ == Integrand::f ? Unrounded{{4.0 * n_, 0}} : Unrounded{{2, 0}};
}

Unrounded ExactValues::at_one() const {
  return integrand_ == Integrand::f ? Unrounded{}
                                    : Unrounded{integral_of(Integrand::g) + DoubleDouble{1, 0}};
}

Unrounded ExactValues::step() const {
  using Operations = numdemo::NumberOperations<Unrounded>;
  return Operations::from_integer(1) /
         Operations::from_integer(integrand_ == Integrand::f ? n_ * n_ : n_);
}

DoubleDouble integral_of(Integrand integrand) {
  // pi and e as the double nearest each and the double nearest the rest; the tests hold both to
  // the reference library's pi and e.
  constexpr DoubleDouble pi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
  constexpr DoubleDouble e{0x1.5bf0a8b145769p+1, 0x1.4d57ee2b1013ap-53};
  return integrand == Integrand::f ? pi : e;
}

DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t n,
                                   const Unrounded* table, std::size_t count) {
  const ExactValues values(integrand, n);
  return integration::QuadratureRules::sum(
             rule, n, values.step(), TabledValues<Unrounded, ExactValues>{values, table, count})
      .value;
}

DoubleDouble rule_without_rounding(std::size_t rule, Integrand integrand, std::int16_t n) {
  return rule_without_rounding(rule, integrand, n, nullptr, 0);
}

}  // namespace werkstatt
