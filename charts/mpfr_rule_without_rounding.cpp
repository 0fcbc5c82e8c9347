// The rules without rounding of numdemo_charts: each rule's own formula (its template in
// integration/) run in MPFR at rule_bits, at the exact points x_i = i / n, point by point.
//
// f(i/n) = 4 sqrt((n - i)(n + i)) / n is taken scaled by n, its root of a whole number, and h as
// 1 / n^2 (the rule is linear in its values and in h). g(i/n) = q^i + 1 with q = e^(1/n), the
// powers as a running product in the order the rules ask for the points. Each point carries a
// relative error of about 2^-256 (i * 2^-256 for g), each step of a sum rounds at 2^-256 of it:
// far below the 2^-53 of the double nearest each column, for every n up to 32767.
#include <mpfr.h>

#include <cstdint>

#include "charts/mpfr_reference.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/number_operations.hpp"

namespace charts {

namespace {

constexpr mpfr_prec_t rule_bits = 256;

// An MPFR number of rule_bits whose limbs live inside it (MPFR's custom interface), so that the
// rules' many temporaries allocate nothing.
class RuleNumber {
 public:
  RuleNumber() {
    mpfr_custom_init(limbs_, rule_bits);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, rule_bits, limbs_);
  }
  RuleNumber(const RuleNumber& other) : RuleNumber() { mpfr_set(value_, other.value_, MPFR_RNDN); }
  RuleNumber& operator=(const RuleNumber& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
  }

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  static constexpr std::size_t limb_count = (rule_bits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  mp_limb_t limbs_[limb_count];
  mpfr_t value_;
};

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
RuleNumber of(const RuleNumber& a, const RuleNumber& b) {
  RuleNumber result;
  operation(result.get(), a.get(), b.get(), MPFR_RNDN);
  return result;
}

RuleNumber operator+(const RuleNumber& a, const RuleNumber& b) {
  return of<mpfr_add>(a, b);
}
RuleNumber operator*(const RuleNumber& a, const RuleNumber& b) {
  return of<mpfr_mul>(a, b);
}
RuleNumber operator/(const RuleNumber& a, const RuleNumber& b) {
  return of<mpfr_div>(a, b);
}

}  // namespace

}  // namespace charts

// The rules ask their number type only for whole numbers.
template <>
struct numdemo::NumberOperations<charts::RuleNumber> {
  static charts::RuleNumber from_integer(std::int32_t i) {
    charts::RuleNumber number;
    mpfr_set_si(number.get(), i, MPFR_RNDN);
    return number;
  }
};

namespace charts {

namespace {

using integration::Integrand;
using Operations = numdemo::NumberOperations<RuleNumber>;

RuleNumber euler_number() {
  RuleNumber e = Operations::from_integer(1);
  mpfr_exp(e.get(), e.get(), MPFR_RNDN);
  return e;
}

// The integrand at the exact points i / n, f scaled by n.
struct ExactPoints {
  Integrand integrand;
  std::int32_t n;
  RuleNumber q;  // e^(1/n), for g
  RuleNumber power = Operations::from_integer(1);
  std::int32_t index = 0;

  RuleNumber at(std::int16_t i) {
    if (integrand == Integrand::f) {
      RuleNumber root;
      const std::int64_t m = std::int64_t{n - i} * std::int64_t{n + i};
      mpfr_sqrt_ui(root.get(), static_cast<unsigned long>(m), MPFR_RNDN);
      mpfr_mul_2ui(root.get(), root.get(), 2, MPFR_RNDN);
      return root;
    }
    for (; index < i; ++index) power = power * q;
    return power + Operations::from_integer(1);
  }
  RuleNumber at_zero() const {
    return Operations::from_integer(integrand == Integrand::f ? 4 * n : 2);
  }
  RuleNumber at_one() const {
    return integrand == Integrand::f ? Operations::from_integer(0)
                                     : euler_number() + Operations::from_integer(1);
  }
};

// value - exact, rounded once to double (the difference of two numbers this close is exact at
// rule_bits).
double difference(double value, const RuleNumber& exact) {
  RuleNumber result;
  mpfr_d_sub(result.get(), value, exact.get(), MPFR_RNDN);
  return mpfr_get_d(result.get(), MPFR_RNDN);
}

}  // namespace

QuadratureSplit MpfrReference::quadrature_split(std::size_t rule, Integrand integrand,
                                                std::int16_t n, double real6, double in_double) {
  const std::int32_t count = n;
  RuleNumber q = Operations::from_integer(1);
  if (integrand == Integrand::g) {
    mpfr_div_si(q.get(), q.get(), count, MPFR_RNDN);
    mpfr_exp(q.get(), q.get(), MPFR_RNDN);
  }
  const RuleNumber h = Operations::from_integer(1) /
                       Operations::from_integer(integrand == Integrand::f ? count * count : count);
  const RuleNumber exact =
      integration::QuadratureRules::sum(rule, n, h, ExactPoints{integrand, count, q});

  RuleNumber integral;
  if (integrand == Integrand::f) {
    mpfr_const_pi(integral.get(), MPFR_RNDN);
  } else {
    integral = euler_number();
  }
  RuleNumber method;
  mpfr_sub(method.get(), exact.get(), integral.get(), MPFR_RNDN);
  return {.method_error = mpfr_get_d(method.get(), MPFR_RNDN),
          .real6_rounding_error = difference(real6, exact),
          .double_rounding_error = difference(in_double, exact)};
}

}  // namespace charts
