// Exact reference for Real6: the rational value of a Real6 and the Real6 nearest a rational,
// on GMP's rationals, so that tests can judge a result against the exact one.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "numdemo/real6.hpp"

namespace numdemo::testing {

// The exact value (-1)^s * M * 2^(e-168); every zero (exponent byte 0) gives 0.
mpq_class exact_value(Real6 x);

// The Real6 nearest v, halves away from zero, the way the type rounds:
//   1. v is rounded to 40 significant bits with the exponent unbounded (a carry to 2^40 moves
//      the exponent up by one);
//   2. a rounded value below 2^-128 in magnitude gives zero (six bytes 0; the type has no
//      subnormals, so even values just above 2^-129 become zero);
//   3. a rounded value above the largest Real6 gives nullopt (the operation would stop with 205).
// A v of 0 gives zero.
std::optional<Real6> nearest_real6(const mpq_class& v);

// 2^k exactly, for any sign of k.
mpq_class power_of_two(long k);

// floor(log2 |v|) for a non-zero v: 2^k <= |v| < 2^(k+1).
long floor_log2(const mpq_class& v);

// One unit in the last place at the magnitude of a non-zero v: 2^(floor_log2(v) - 39).
mpq_class unit_in_last_place(const mpq_class& v);

// (exact_value(x) - v) measured in units in the last place of v (non-zero): positive when x lies
// above v. So a correctly rounded x gives a value in [-1/2, 1/2].
mpq_class units_from(Real6 x, const mpq_class& v);

// |exact_value(x) - v| / |v| for a non-zero v.
mpq_class relative_error(Real6 x, const mpq_class& v);

// Position of x in the order of all Real6 of its sign, counted in steps of one unit from zero:
// e * 2^39 + f, negated for a negative x; 0 for any zero. The difference of two positions of the
// same sign is the number of representable steps between the two values.
std::int64_t ordinal(Real6 x);

// sqrt(v) for v >= 0 and e^v, each rounded to 256 bits: within 2^-255 of the true value
// relatively, far closer than any unit of a Real6. Computed with MPFR.
mpq_class high_precision_sqrt(const mpq_class& v);
mpq_class high_precision_exp(const mpq_class& v);

// The Taylor polynomial of e^y to degree n, 1 + y + y^2/2! + ... + y^n/n!, exactly: the sum a
// series method forms from n terms after the first, without rounding.
mpq_class taylor_partial_sum(const mpq_class& y, long n);

// Builds a Real6 from sign, biased exponent (1..255) and a 40-bit mantissa with bit 39 set.
Real6 make_real6(bool negative, unsigned exponent, std::uint64_t mantissa);

// The six bytes as twelve upper-case hex digits in storage order, for failure messages.
std::string hex(Real6 x);

// Twelve hex digits in storage order (either case) as a Real6; throws std::invalid_argument on
// anything else. Lets the tests write operands as they appear in a byte dump.
Real6 from_hex(const std::string& digits);

}  // namespace numdemo::testing

namespace numdemo {
// GoogleTest prints a Real6 as its twelve hex digits.
void PrintTo(Real6 x, std::ostream* out);
}  // namespace numdemo
