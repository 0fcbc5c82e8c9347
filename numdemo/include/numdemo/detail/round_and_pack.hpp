// The one rounding step that every Real6 operation ends with.
#pragma once

#include <cstdint>

#include "numdemo/run_time_error.hpp"

namespace numdemo::detail {

// The 48-bit window: 40 mantissa bits over 8 guard bits.
inline constexpr int window_bits = 48;
inline constexpr std::uint64_t window_top_bit = std::uint64_t{1} << 47;

// Rounds a window W (bit 47 set, below 2^48) with the biased exponent E of bit 47 and packs it.
//
//   W := W + 128                         half a unit of the 40-bit mantissa
//   carry out of 48 bits -> W := 2^47, E := E + 1
//   mantissa := W div 256
//
// So the magnitude is rounded to nearest on the guard bits alone, halves away from zero; bits
// dropped below the window earlier leave no trace. Then E > 255 stops with 205 and E < 1 gives
// zero without an error (only multiplication and division can arrive here with E < 1).
inline Real6 round_and_pack(bool negative, int exponent, std::uint64_t window) {
  window += 128;
  if (window >> window_bits) {
    window = window_top_bit;
    ++exponent;
  }
  if (exponent > 255) raise_run_time_error(error_overflow);
  if (exponent < 1) return Real6{};
  return Real6::pack(negative, static_cast<unsigned>(exponent), window >> 8);
}

}  // namespace numdemo::detail
