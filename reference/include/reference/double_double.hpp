// A double-double: an unevaluated sum hi + lo of two doubles with |lo| <= ulp(hi) / 2, about 106
// significant bits, for sums of many terms that must stay far more precise than double and
// still cost a few operations a term (the rules without rounding at n = 32766).
//
// Each operation is built from the exact transformations below, as in the double-double
// literature (Dekker; Knuth's two-sum): a + b and a * b as a rounded result plus its exact
// error. The error bounds stated are relative, for results far from overflow and underflow.
// Products use Dekker's split rather than a fused multiply-add, which WebAssembly lacks.
#pragma once

#include <cmath>
#include <cstdint>

namespace reference {

struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

// s + e = a + b exactly, s = fl(a + b) (Knuth: no condition on the magnitudes).
constexpr DoubleDouble two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// s + e = a + b exactly for |a| >= |b| or a = 0.
constexpr DoubleDouble fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// p + e = a * b exactly (Dekker), barring overflow in the split of |a| or |b| above 2^996.
constexpr DoubleDouble two_product(double a, double b) {
  constexpr double splitter = 134217729.0;  // 2^27 + 1
  const double ta = splitter * a;
  const double a_hi = ta - (ta - a);
  const double a_lo = a - a_hi;
  const double tb = splitter * b;
  const double b_hi = tb - (tb - b);
  const double b_lo = b - b_hi;
  const double p = a * b;
  const double e = ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo;
  return {p, e};
}

// a + b, relative error below 2^-104 (the accurate sum, with both low parts added).
constexpr DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = two_sum(a.hi, b.hi);
  const DoubleDouble t = two_sum(a.lo, b.lo);
  DoubleDouble r = fast_two_sum(s.hi, s.lo + t.hi);
  r = fast_two_sum(r.hi, r.lo + t.lo);
  return r;
}

// a + b for a and b of one sign, relative error below 2^-104 (the sloppy sum: for operands of
// one sign the one low part added to the other loses nothing that matters): half the work of
// the accurate sum, for the rules' long sums of positive values.
constexpr DoubleDouble add_same_sign(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = two_sum(a.hi, b.hi);
  return fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}

// a * 2^k exactly, for a power of two `power` that neither part overflows or underflows with.
constexpr DoubleDouble times_power_of_two(DoubleDouble a, double power) {
  return {a.hi * power, a.lo * power};
}

constexpr DoubleDouble operator-(DoubleDouble a) {
  return {-a.hi, -a.lo};
}
constexpr DoubleDouble operator-(DoubleDouble a, DoubleDouble b) {
  return a + -b;
}

// a * b for a double b, relative error below 2^-104.
constexpr DoubleDouble operator*(DoubleDouble a, double b) {
  const DoubleDouble p = two_product(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

// a * b, relative error below 2^-103.
constexpr DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b for a non-zero double b, relative error below 2^-103: the quotient of the high parts and
// one correction from the exact remainder.
constexpr DoubleDouble operator/(DoubleDouble a, double b) {
  const double q1 = a.hi / b;
  const DoubleDouble p = two_product(q1, b);
  const double remainder = ((a.hi - p.hi) - p.lo) + a.lo;
  const double q2 = remainder / b;
  return fast_two_sum(q1, q2);
}

// sqrt(m) for an integer 0 <= m < 2^52, relative error below 2^-104: the correctly rounded
// double root s and one Newton step from the exact residual m - s^2.
inline DoubleDouble sqrt_of_integer(std::int64_t m) {
  if (m == 0) return {};
  const double value = static_cast<double>(m);
  const double s = std::sqrt(value);
  const DoubleDouble square = two_product(s, s);
  const double residual = (value - square.hi) - square.lo;
  return fast_two_sum(s, residual / (2 * s));
}

// The double nearest hi + lo (hi already is, to within half a unit).
constexpr double to_double(DoubleDouble a) {
  return a.hi + a.lo;
}

}  // namespace reference
