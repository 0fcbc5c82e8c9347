// Addition and subtraction.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "numdemo/detail/round_and_pack.hpp"

namespace numdemo {

// a + b. The smaller operand's window is shifted right by the exponent gap d and whatever falls
// below the 48-bit window is dropped; with d >= 40 the larger operand comes back unchanged.
inline Real6 operator+(Real6 a, Real6 b) {
  if (b.is_zero()) return a;
  if (a.is_zero()) return b;
  if (a.exponent() < b.exponent()) std::swap(a, b);  // a is now L, b is S

  const unsigned gap = a.exponent() - b.exponent();
  if (gap >= 40) return a;

  const std::uint64_t large = a.mantissa() << 8;
  const std::uint64_t small = (b.mantissa() << 8) >> gap;
  int exponent = static_cast<int>(a.exponent());

  if (a.sign() == b.sign()) {
    std::uint64_t window = large + small;
    if (window >> detail::window_bits) {  // carry into bit 48: one place right
      window >>= 1;
      ++exponent;
    }
    return detail::round_and_pack(a.sign(), exponent, window);
  }

  // Opposite signs: the difference of the windows takes the sign of the larger window.
  const bool negative = large >= small ? a.sign() : b.sign();
  const std::uint64_t window = large >= small ? large - small : small - large;
  int shift;
  if (gap >= 2) {
    // The smaller window is below 2^46, so the difference keeps bit 46 or 47: at most one
    // place to normalise, found without counting zeros.
    shift = (window & detail::window_top_bit) ? 0 : 1;
  } else {
    if (window == 0) return Real6{};
    shift = std::countl_zero(window) - (64 - detail::window_bits);
  }
  exponent -= shift;
  if (exponent <= 0) return Real6{};  // normalising ran the exponent down to 0: underflow
  return detail::round_and_pack(negative, exponent, window << shift);
}

// a - b is a + b with the sign of b inverted (a zero b is returned as a, unchanged).
inline Real6 operator-(Real6 a, Real6 b) {
  return a + b.with_sign_flipped();
}

}  // namespace numdemo
