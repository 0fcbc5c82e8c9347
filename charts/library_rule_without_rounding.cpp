// The rules without rounding of the page's chart module: each rule's own formula (its template in
// integration/) at the exact points x_i = i / n, in number types that make it both exact enough
// and fast enough for the whole grid in WebAssembly, where MpfrReference sums at 256 bits.
//
// The rules are linear in their values and in h, so each runs with h = 1 and its result is
// divided by n afterwards, in BigFloats of reference_bits.
//
// f(i/n) = 4 sqrt((n - i)(n + i)) / n, taken scaled by n (and the result divided by n^2). Each
// root of the whole number m is the double s nearest it (at least 1, so a multiple of 2^-52)
// and the rest sqrt(m) - s as a double-double, to about 2^-100 of itself. A RootSum keeps the
// multiples of 2^-52 exactly and the rests as a double-double: a sum over
// the 32766 points of n = 32766 is exact but for about 2^-107 in these units, 2^-137 after the
// division by n^2. The multiples are a fixed-point number in 64-bit words (no target's 128-bit
// integer is needed, so the same code runs on 32-bit ones).
//
// g(i/n) = q^i + 1 with q = e^(1/n). A PowerSum keeps a rule's sum as what it is, a whole number
// and runs of powers q^a + q^(a+s) + ... + q^b with whole coefficients, over a whole
// denominator; its value is the runs' closed forms q^a (q^(b-a+s) - 1) / (q^s - 1), with q and
// e from the reference library's exponential.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "charts/library_reference.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/number_operations.hpp"
#include "reference/big_float.hpp"
#include "reference/big_float_functions.hpp"
#include "reference/double_double.hpp"

namespace charts {

namespace {

using reference::DoubleDouble;

constexpr int unit_bits = 52;

constexpr std::uint64_t fraction_units = std::uint64_t{1} << unit_bits;

// A multiple of 2^-52: whole + fraction * 2^-52, whole the floor, 0 <= fraction < 2^52.
struct FixedPoint {
  std::int64_t whole = 0;
  std::uint64_t fraction = 0;
};

FixedPoint operator+(const FixedPoint& a, const FixedPoint& b) {
  const std::uint64_t fraction = a.fraction + b.fraction;  // below 2^53
  return {a.whole + b.whole + static_cast<std::int64_t>(fraction >> unit_bits),
          fraction & (fraction_units - 1)};
}

FixedPoint negated(const FixedPoint& a) {
  if (a.fraction == 0) return {-a.whole, 0};
  return {-a.whole - 1, fraction_units - a.fraction};
}

// The rules' whole constants are small: a fraction times one, and a remainder of a division
// by one shifted up by 52 bits, stay within 64 bits.
constexpr std::int64_t largest_constant = 1 << 11;

std::int64_t checked_constant(std::int64_t k) {
  if (k <= -largest_constant || k >= largest_constant) {
    throw std::logic_error("a rule's constant is larger than its sums of roots allow");
  }
  return k;
}

FixedPoint times(const FixedPoint& a, std::int64_t k) {
  const auto magnitude = static_cast<std::uint64_t>(checked_constant(k < 0 ? -k : k));
  const std::uint64_t fraction = a.fraction * magnitude;
  const FixedPoint product{a.whole * static_cast<std::int64_t>(magnitude) +
                               static_cast<std::int64_t>(fraction >> unit_bits),
                           fraction & (fraction_units - 1)};
  return k < 0 ? negated(product) : product;
}

// a / k rounded down, for k > 0; the remainder, a - quotient * k, in units of 2^-52 (0 <= it < k).
FixedPoint divided(const FixedPoint& a, std::int64_t k, std::uint64_t& remainder) {
  checked_constant(k);
  std::int64_t whole = a.whole / k;
  std::int64_t rest = a.whole % k;
  if (rest < 0) {
    rest += k;
    --whole;
  }
  const std::uint64_t dividend = (static_cast<std::uint64_t>(rest) << unit_bits) + a.fraction;
  const auto divisor = static_cast<std::uint64_t>(k);
  remainder = dividend % divisor;
  return {whole, dividend / divisor};
}

// --- f: sums of roots ---

struct RootSum {
  FixedPoint units;  // multiples of 2^-52
  DoubleDouble rest;
};

// A RootSum that is a whole number k (as the rules' constants 2, 3 and 4 are): k, else nothing.
bool whole_number(const RootSum& x, std::int64_t& k) {
  if (x.rest.hi != 0 || x.rest.lo != 0 || x.units.fraction != 0) return false;
  k = x.units.whole;
  return true;
}

RootSum operator+(const RootSum& a, const RootSum& b) {
  return {a.units + b.units, a.rest + b.rest};
}

// The rules multiply a sum only by their whole constants (and by h, which is 1 here).
RootSum operator*(const RootSum& a, const RootSum& b) {
  std::int64_t k = 0;
  if (whole_number(a, k)) return {times(b.units, k), b.rest * static_cast<double>(k)};
  if (whole_number(b, k)) return {times(a.units, k), a.rest * static_cast<double>(k)};
  throw std::logic_error("a rule multiplies two values of f");
}

RootSum operator/(const RootSum& a, const RootSum& b) {
  std::int64_t k = 0;
  if (!whole_number(b, k) || k == 0) throw std::logic_error("a rule divides by a value of f");
  const FixedPoint dividend = k < 0 ? negated(a.units) : a.units;
  const DoubleDouble rest = k < 0 ? -a.rest : a.rest;
  const std::int64_t divisor = k < 0 ? -k : k;
  std::uint64_t remainder = 0;
  const FixedPoint quotient = divided(dividend, divisor, remainder);
  return {quotient,
          (rest + DoubleDouble{std::ldexp(static_cast<double>(remainder), -unit_bits), 0}) /
              static_cast<double>(divisor)};
}

// sqrt(m) - s for the double s nearest sqrt(m) > 0: the exact residual r = m - s^2 (m - s^2 in
// doubles is exact, as s^2 lies within a factor 2 of m) over sqrt(m) + s = 2s + (sqrt(m) - s),
// that is r / 2s less (r / 2s)^2 / 2s, to about 2^-100 of itself.
DoubleDouble root_rest(std::int64_t m, double s) {
  const DoubleDouble square = reference::two_product(s, s);
  const DoubleDouble residual = reference::two_sum(static_cast<double>(m) - square.hi, -square.lo);
  const DoubleDouble first = residual / (2 * s);
  return first - DoubleDouble{first.hi * first.hi / (2 * s), 0};
}

struct RootValues {
  std::int32_t n;

  RootSum at(std::int16_t i) const {
    const std::int64_t m = std::int64_t{n - i} * std::int64_t{n + i};
    if (m == 0) return {};
    const double s = std::sqrt(static_cast<double>(m));
    // s >= 1 is a multiple of 2^-52, its fraction exactly 52 bits.
    const double whole = std::floor(s);
    const FixedPoint root{static_cast<std::int64_t>(whole),
                          static_cast<std::uint64_t>(std::ldexp(s - whole, unit_bits))};
    return {times(root, 4), times_power_of_two(root_rest(m, s), 4)};
  }
  RootSum at_zero() const { return {{std::int64_t{4} * n, 0}, {}}; }
  RootSum at_one() const { return {}; }
};

// --- g: sums of powers of q = e^(1/n) ---

// coefficient * (q^first + q^(first + stride) + ... + q^last); stride 0 for q^first alone.
struct PowerRun {
  std::int64_t coefficient = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t stride = 0;
};

struct PowerSum {
  std::int64_t whole = 0;
  std::int64_t denominator = 1;
  std::array<PowerRun, 6> runs{};
  std::size_t count = 0;
};

PowerSum scaled(PowerSum a, std::int64_t k) {
  a.whole *= k;
  for (std::size_t i = 0; i < a.count; ++i) a.runs[i].coefficient *= k;
  return a;
}

// other joined to the run `into` where one continues the other with the same coefficient and
// stride (two single powers have their distance as stride).
bool join(PowerRun& into, const PowerRun& other) {
  if (into.coefficient != other.coefficient) return false;
  std::int32_t stride = into.stride != 0 ? into.stride : other.stride;
  if (stride == 0)
    stride = other.first > into.first ? other.first - into.first : into.first - other.first;
  if (stride == 0 || (into.stride != 0 && into.stride != stride) ||
      (other.stride != 0 && other.stride != stride)) {
    return false;
  }
  if (into.last + stride == other.first) {
    into.last = other.last;
  } else if (other.last + stride == into.first) {
    into.first = other.first;
  } else {
    return false;
  }
  into.stride = stride;
  return true;
}

PowerSum operator+(const PowerSum& a, const PowerSum& b) {
  PowerSum sum = scaled(a, b.denominator);
  const PowerSum other = scaled(b, a.denominator);
  sum.denominator = a.denominator * b.denominator;
  sum.whole += other.whole;
  for (std::size_t i = 0; i < other.count; ++i) {
    bool joined = false;
    for (std::size_t j = 0; j < sum.count && !joined; ++j)
      joined = join(sum.runs[j], other.runs[i]);
    if (joined) continue;
    if (sum.count == sum.runs.size()) throw std::length_error("a rule sums more runs of g");
    sum.runs[sum.count++] = other.runs[i];
  }
  return sum;
}

// The rules multiply and divide a sum only by their whole constants (and by h, which is 1 here).
PowerSum operator*(const PowerSum& a, const PowerSum& b) {
  if (a.count != 0 && b.count != 0) throw std::logic_error("a rule multiplies two values of g");
  const PowerSum& constant = a.count == 0 ? a : b;
  PowerSum product = scaled(a.count == 0 ? b : a, constant.whole);
  product.denominator *= constant.denominator;
  return product;
}

PowerSum operator/(const PowerSum& a, const PowerSum& b) {
  if (b.count != 0 || b.whole == 0) throw std::logic_error("a rule divides by a value of g");
  PowerSum quotient = scaled(a, b.denominator);
  quotient.denominator = a.denominator * b.whole;
  return quotient;
}

PowerSum single_power(std::int32_t i) {
  PowerSum value{.whole = 1};
  value.runs[0] = {.coefficient = 1, .first = i, .last = i};
  value.count = 1;
  return value;
}

struct PowerValues {
  std::int32_t n;
  PowerSum at(std::int16_t i) const { return single_power(i); }
  PowerSum at_zero() const { return single_power(0); }  // q^0 + 1 = 2
  PowerSum at_one() const { return single_power(n); }   // q^n + 1 = e + 1
};

}  // namespace

}  // namespace charts

template <>
struct numdemo::NumberOperations<charts::RootSum> {
  static charts::RootSum from_integer(std::int32_t i) { return {{i, 0}, {}}; }
};

template <>
struct numdemo::NumberOperations<charts::PowerSum> {
  static charts::PowerSum from_integer(std::int32_t i) { return {.whole = i}; }
};

namespace charts {

namespace {

using reference::BigFloat;
using reference::BigInt;
using reference::Dyadic;

constexpr std::int64_t bits = LibraryReference::reference_bits;

BigFloat big(const BigInt& value) {
  return BigFloat(Dyadic(value), bits);
}

BigFloat big(double value) {
  return BigFloat(Dyadic::from_double(value), bits);
}

// A multiple of 2^-52, exactly.
BigFloat big(const FixedPoint& value) {
  return BigFloat(Dyadic((BigInt(value.whole) << unit_bits) + BigInt::from_unsigned(value.fraction),
                         -unit_bits),
                  bits);
}

const BigFloat& euler() {
  static const BigFloat e = reference::euler_number(bits);
  return e;
}

// q = e^(1/n) for each n asked for, and its powers: q^j for j up to n/2 from q, above that
// e / q^(n - j) (the rules' last powers lie at and just beyond n).
class Powers {
 public:
  explicit Powers(std::int32_t n) : n_(n), q_(root_of_e(n)) {}

  BigFloat operator()(std::int32_t j) const {
    if (2 * j <= n_) return whole_power(j);
    if (j >= n_) return euler() * whole_power(j - n_);
    return euler() / whole_power(n_ - j);
  }

 private:
  static const BigFloat& root_of_e(std::int32_t n) {
    static std::map<std::int32_t, BigFloat> known;
    auto found = known.find(n);
    if (found == known.end()) {
      found =
          known
              .emplace(n, reference::exp(BigFloat(reference::Rational(BigInt(1), BigInt(n)), bits)))
              .first;
    }
    return found->second;
  }

  // q^k for k >= 0, by squaring.
  BigFloat whole_power(std::int32_t k) const {
    BigFloat result = big(BigInt(1));
    BigFloat square = q_;
    for (; k > 0; k /= 2) {
      if (k % 2 != 0) result = result * square;
      if (k > 1) square = square * square;
    }
    return result;
  }

  std::int32_t n_;
  const BigFloat& q_;
};

BigFloat value_of(const PowerSum& sum, std::int32_t n) {
  const Powers power(n);
  const BigFloat one = big(BigInt(1));
  BigFloat total = big(BigInt(sum.whole));
  for (std::size_t i = 0; i < sum.count; ++i) {
    const PowerRun& run = sum.runs[i];
    BigFloat powers = power(run.first);
    if (run.stride != 0) {
      const std::int32_t terms = (run.last - run.first) / run.stride + 1;
      powers = powers * (power(run.stride * terms) - one) / (power(run.stride) - one);
    }
    total = total + big(BigInt(run.coefficient)) * powers;
  }
  return total / big(BigInt(sum.denominator));
}

// The rule without rounding for n >= 1.
BigFloat rule_value(std::size_t rule, integration::Integrand integrand, std::int16_t n) {
  using integration::QuadratureRules;
  const std::int32_t count = n;
  if (integrand == integration::Integrand::f) {
    const RootSum sum = QuadratureRules::sum(
        rule, n, numdemo::NumberOperations<RootSum>::from_integer(1), RootValues{count});
    return big(sum.units) + big(sum.rest.hi) + big(sum.rest.lo);
  }
  const PowerSum sum = QuadratureRules::sum(
      rule, n, numdemo::NumberOperations<PowerSum>::from_integer(1), PowerValues{count});
  return value_of(sum, count);
}

}  // namespace

QuadratureSplit LibraryReference::quadrature_split(std::size_t rule,
                                                   integration::Integrand integrand, std::int16_t n,
                                                   double real6, double in_double) {
  const bool of_f = integrand == integration::Integrand::f;
  const BigFloat exact =
      rule_value(rule, integrand, n) / big(BigInt(of_f ? std::int64_t{n} * n : n));
  static const BigFloat pi = reference::pi(bits);
  return {.method_error = (exact - (of_f ? pi : euler())).to_double(),
          .real6_rounding_error = (big(real6) - exact).to_double(),
          .double_rounding_error = (big(in_double) - exact).to_double()};
}

}  // namespace charts
