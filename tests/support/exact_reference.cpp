/*
 * Converts between Real6 and GMP rationals so that an error can be measured without rounding.
 * exact_value unpacks a Real6 into a rational; nearest_real6 goes the other way, finding the
 * binary exponent with floor_log2, rounding to a 40-bit integer and packing it through make_real6.
 * The error measures subtract the rational from exact_value and divide by a unit or by the
 * magnitude. Only the square root and exponential are inexact, and they come from MPFR at 256
 * bits.
 */
#include "support/exact_reference.hpp"

#include <mpfr.h>

#include <cstddef>
#include <optional>
#include <stdexcept>

#include "numdemo/real6_hex.hpp"

namespace numdemo::testing {

namespace {

// Goes through two 32-bit halves because unsigned long, which GMP's constructors take, may be only
// 32 bits wide.
mpz_class mpz_from_u64(std::uint64_t value) {
  mpz_class z = static_cast<unsigned long>(value >> 32);
  z <<= 32;
  z += static_cast<unsigned long>(value & 0xFFFF'FFFF);
  return z;
}

// Needs 0 <= z < 2^64; each half then fits the unsigned long that get_ui returns.
std::uint64_t u64_from_mpz(const mpz_class& z) {
  const mpz_class high = z >> 32;
  const mpz_class low = z - (high << 32);
  return (std::uint64_t{high.get_ui()} << 32) | low.get_ui();
}

// a * 2^shift for a signed shift.
mpq_class scaled_by_power_of_two(const mpq_class& a, long shift) {
  if (shift >= 0) return a << static_cast<mp_bitcnt_t>(shift);
  return a >> static_cast<mp_bitcnt_t>(-shift);
}

// One MPFR function of one rational argument, at 256 bits, rounded to nearest.
mpq_class at_high_precision(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                            const mpq_class& v) {
  mpfr_t argument;
  mpfr_t result;
  mpfr_init2(argument, 256);
  mpfr_init2(result, 256);
  mpfr_set_q(argument, v.get_mpq_t(), MPFR_RNDN);
  function(result, argument, MPFR_RNDN);
  mpq_class exact;
  // This conversion is exact, so the only roundings are those of the argument and of the function.
  mpfr_get_q(exact.get_mpq_t(), result);
  mpfr_clear(argument);
  mpfr_clear(result);
  return exact;
}

}  // namespace

mpq_class high_precision_sqrt(const mpq_class& v) {
  return at_high_precision(mpfr_sqrt, v);
}
mpq_class high_precision_exp(const mpq_class& v) {
  return at_high_precision(mpfr_exp, v);
}

mpq_class power_of_two(long k) {
  return scaled_by_power_of_two(mpq_class(1), k);
}

mpq_class exact_value(Real6 x) {
  if (x.is_zero()) return 0;
  mpq_class v(mpz_from_u64(x.mantissa()));
  // 168 is the bias 129 plus the 39 bits below the leading one: exponent 129 with mantissa 2^39
  // gives 2^39 * 2^-39 = 1.
  v = scaled_by_power_of_two(v, static_cast<long>(x.exponent()) - 168);
  return x.sign() ? mpq_class(-v) : v;
}

long floor_log2(const mpq_class& v) {
  const mpq_class magnitude = abs(v);
  // 2^(bn-1) <= num < 2^bn and 2^(bd-1) <= den < 2^bd, so the ratio lies in
  // (2^(bn-bd-1), 2^(bn-bd+1)): the answer is bn-bd or bn-bd-1.
  const long k = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
                 static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2));
  // For 1/3 the bit lengths 1 and 2 give k = -1; 1/3 is below 1/2, so the answer is -2.
  return magnitude < scaled_by_power_of_two(mpq_class(1), k) ? k - 1 : k;
}

mpq_class unit_in_last_place(const mpq_class& v) {
  return scaled_by_power_of_two(mpq_class(1), floor_log2(v) - 39);
}

std::optional<Real6> nearest_real6(const mpq_class& v) {
  if (v == 0) return Real6{};
  const bool negative = v < 0;
  long k = floor_log2(v);
  // |v| * 2^(39-k) lies in [2^39, 2^40); round it to an integer, halves up.
  const mpq_class scaled = scaled_by_power_of_two(abs(v), 39 - k);
  mpz_class mantissa;
  // floor((2n + d) / 2d) is floor(n/d + 1/2): 5/2 gives 12/4 = 3. Working on the magnitude sends
  // halves away from zero for both signs.
  const mpz_class twice_num_plus_den = 2 * scaled.get_num() + scaled.get_den();
  const mpz_class twice_den = 2 * scaled.get_den();
  mpz_fdiv_q(mantissa.get_mpz_t(), twice_num_plus_den.get_mpz_t(), twice_den.get_mpz_t());
  if (mantissa == mpz_from_u64(std::uint64_t{1} << 40)) {
    mantissa >>= 1;
    ++k;
  }
  // Range checks follow the carry, so a value that rounds up to 2^127 gets exponent 256 and yields
  // nullopt.
  const long exponent = k + 129;
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return Real6{};
  return make_real6(negative, static_cast<unsigned>(exponent), u64_from_mpz(mantissa));
}

mpq_class units_from(Real6 x, const mpq_class& v) {
  return (exact_value(x) - v) / unit_in_last_place(v);
}

mpq_class relative_error(Real6 x, const mpq_class& v) {
  return abs(exact_value(x) - v) / abs(v);
}

std::int64_t ordinal(Real6 x) {
  if (x.is_zero()) return 0;
  // With the exponent above the 39 fraction bits, the largest fraction of one exponent is directly
  // followed by fraction 0 of the next.
  const auto position =
      static_cast<std::int64_t>((std::uint64_t{x.exponent()} << 39) | x.fraction());
  return x.sign() ? -position : position;
}

Real6 make_real6(bool negative, unsigned exponent, std::uint64_t mantissa) {
  // The shift rejects both a clear bit 39 and any bit above it.
  if (exponent < 1 || exponent > 255 || (mantissa >> 39) != 1) {
    throw std::invalid_argument("make_real6: exponent or mantissa out of range");
  }
  return Real6::pack(negative, exponent, mantissa);
}

std::string hex(Real6 x) {
  return hex_digits(x);
}

Real6 from_hex(const std::string& digits) {
  if (digits.size() != 12) throw std::invalid_argument("from_hex: not twelve digits: " + digits);
  const std::optional<Real6> value = real6_from_hex(digits);
  if (!value) throw std::invalid_argument("from_hex: not a hex digit: " + digits);
  return *value;
}

mpq_class taylor_partial_sum(const mpq_class& y, long n) {
  mpq_class term = 1;
  mpq_class sum = 1;
  for (long k = 1; k <= n; ++k) {
    term = term * y / k;
    sum += term;
  }
  return sum;
}

}  // namespace numdemo::testing

namespace numdemo {
// Stands in Real6's own namespace because GoogleTest finds PrintTo by argument-dependent lookup.
void PrintTo(Real6 x, std::ostream* out) {
  *out << testing::hex(x);
}
}  // namespace numdemo
