// real_exp: e^x as 2^y with y = |x| / ln 2, split into n/2 and a remainder |f| <= 1/4.
#include <array>
#include <cstdint>

#include "numdemo/real6.hpp"

namespace numdemo {

namespace {

// c_k, the Real6 nearest (ln 2)^k / k!, for k = 1 .. 8: the polynomial sum of c_k f^k is 2^f - 1.
constexpr std::array<Real6, 8> exp_coefficients = {
    Real6::from_bytes({0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31}),
    Real6::from_bytes({0x7E, 0x16, 0xFC, 0xEF, 0xFD, 0x75}),
    Real6::from_bytes({0x7C, 0x25, 0xB8, 0x46, 0x58, 0x63}),
    Real6::from_bytes({0x7A, 0xD2, 0x7D, 0x5B, 0x95, 0x1D}),
    Real6::from_bytes({0x77, 0x53, 0x3C, 0xFF, 0xC3, 0x2E}),
    Real6::from_bytes({0x74, 0x36, 0x7C, 0x89, 0x84, 0x21}),
    Real6::from_bytes({0x70, 0x46, 0x2C, 0xFE, 0xE5, 0x7F}),
    Real6::from_bytes({0x6D, 0x2E, 0x1D, 0x11, 0x60, 0x31}),
};

// 2y rounded to the nearest integer, halves upward, for 0 <= y < 128.
std::int32_t nearest_integer_of_double(Real6 y) {
  if (y.is_zero()) return 0;
  const int exponent = static_cast<int>(y.exponent()) + 1;  // the exponent byte of 2y
  if (exponent < 128) return 0;                             // 2y < 0.5
  const int shift = 168 - exponent;                         // 2y = M * 2^-shift, shift >= 32
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return static_cast<std::int32_t>((y.mantissa() + half) >> shift);
}

Real6 exp_by_powers_of_two(Real6 x) {
  const bool negative = x.sign();
  const Real6 y = real_abs(x) / real_ln2;
  if (y.exponent() >= 136) raise_run_time_error(error_overflow);  // y >= 128

  const std::int32_t n = nearest_integer_of_double(y);
  const Real6 n_converted = real(n);
  const Real6 half_n =
      n_converted.is_zero() ? n_converted : n_converted.with_exponent(n_converted.exponent() - 1);
  const Real6 f = y - half_n;

  // Horner's scheme from c8 down to c1, then 1 + f * (...): p approximates 2^f.
  Real6 p = exp_coefficients[7] * f;
  for (int k = 6; k >= 0; --k) p = (p + exp_coefficients[static_cast<std::size_t>(k)]) * f;
  p = p + real_one;

  if (n % 2 != 0) p = p * real_sqrt2;
  const unsigned raised = p.exponent() + static_cast<unsigned>(n / 2);
  if (raised > 255) raise_run_time_error(error_overflow);
  p = p.with_exponent(raised);

  return negative ? real_one / p : p;
}

}  // namespace

// Out of line, so that its return address is the place of a failure in any of its steps.
[[gnu::noinline]] Real6 real_exp(Real6 x) {
  begin_outer_operation();
  const Real6 result = exp_by_powers_of_two(x);
  end_outer_operation();
  return result;
}

}  // namespace numdemo
