// The reference library's numbers as GMP's and MPFR's, converted limb by limb, so that every
// check compares with an arithmetic that shares no code with the library. Also how GoogleTest
// prints them: in decimal, through GMP.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "reference/big_float.hpp"
#include "reference/big_int.hpp"
#include "reference/dyadic.hpp"
#include "reference/rational.hpp"
#include "support/mpfr_number.hpp"

namespace reference::testing {

inline mpz_class to_mpz(const BigInt& value) {
  mpz_class z;
  const std::vector<BigInt::Limb>& limbs = value.magnitude();
  mpz_import(z.get_mpz_t(), limbs.size(), -1, sizeof(BigInt::Limb), 0, 0, limbs.data());
  return value.is_negative() ? mpz_class(-z) : z;
}

inline BigInt to_big_int(const mpz_class& z) {
  std::vector<BigInt::Limb> limbs((mpz_sizeinbase(z.get_mpz_t(), 2) + 31) / 32);
  std::size_t count = 0;
  mpz_export(limbs.data(), &count, -1, sizeof(BigInt::Limb), 0, 0, z.get_mpz_t());
  limbs.resize(count);
  return BigInt::from_limbs(sgn(z) < 0, limbs);
}

// numerator / denominator in lowest terms, as GMP's operations need their operands.
inline mpq_class fraction(const mpz_class& numerator, const mpz_class& denominator) {
  mpq_class q(numerator, denominator);
  q.canonicalize();
  return q;
}

// a * 2^k for any sign of k.
inline mpq_class scaled(const mpq_class& a, std::int64_t k) {
  mpq_class result;
  if (k >= 0) {
    mpq_mul_2exp(result.get_mpq_t(), a.get_mpq_t(), static_cast<mp_bitcnt_t>(k));
  } else {
    mpq_div_2exp(result.get_mpq_t(), a.get_mpq_t(), static_cast<mp_bitcnt_t>(-k));
  }
  return result;
}

inline mpq_class to_mpq(const Dyadic& value) {
  return scaled(mpq_class(to_mpz(value.mantissa())), value.exponent());
}

inline mpq_class to_mpq(const Rational& value) {
  return fraction(to_mpz(value.numerator()), to_mpz(value.denominator()));
}

inline Rational to_rational(const mpq_class& q) {
  return Rational(to_big_int(q.get_num()), to_big_int(q.get_den()));
}

using numdemo::testing::Mpfr;

// An MPFR number holding a BigFloat's value exactly (its precision suffices).
inline void set_exactly(Mpfr& target, const BigFloat& value) {
  mpfr_set_q(target.get(), to_mpq(value.to_rational()).get_mpq_t(), MPFR_RNDN);
}

}  // namespace reference::testing

namespace reference {

inline void PrintTo(const BigInt& value, std::ostream* out) {
  *out << testing::to_mpz(value).get_str();
}
inline void PrintTo(const Dyadic& value, std::ostream* out) {
  *out << testing::to_mpz(value.mantissa()).get_str() << " * 2^" << value.exponent();
}
inline void PrintTo(const Rational& value, std::ostream* out) {
  *out << testing::to_mpq(value).get_str();
}
inline void PrintTo(const BigFloat& value, std::ostream* out) {
  PrintTo(value.value(), out);
  *out << " (" << value.precision() << " bits)";
}

}  // namespace reference
