// A Real6 taken apart: its bytes and fields, its exact value, its neighbours and its unit in the
// last place, and the two texts the programs print of it. real6_eval's explain answers from it,
// and zahl.html shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numdemo/real6.hpp"

namespace werkstatt {

struct NumberAnatomy {
  numdemo::Real6 value;
  bool negative = false;
  unsigned exponent_byte = 0;  // the biased exponent, 0 for every zero
  bool is_zero = true;
  int unbiased_exponent = 0;  // exponent_byte - 129: the value is 1.f * 2^unbiased (not for zero)
  std::string fraction_bits;  // the 39 stored fraction bits, the highest first
  std::string exact;          // the exact value in positional notation
  std::optional<numdemo::Real6> below;  // the next Real6 below, none below the most negative
  std::optional<numdemo::Real6> above;  // the next Real6 above, none above the largest
  // The weight of the lowest mantissa bit, 2^ulp_power; for zero the smallest positive value.
  int ulp_power = 0;
  std::string ulp;               // its exact value in positional notation
  std::string relative_spacing;  // ulp / |value|, three significant digits; empty for zero
  std::string scientific;        // format_scientific(value, 14), as the exp_series table
  std::string fixed;             // format_fixed(value, 9), as the integration programs
};

NumberAnatomy take_apart(numdemo::Real6 value);

// The word of the six bytes (byte i at bits 8i..8i+7) with bit `bit` (0..47) inverted: bits 0..7
// are the exponent byte, 8..46 the fraction, 47 the sign.
numdemo::Real6 with_bit_flipped(numdemo::Real6 value, int bit);

}  // namespace werkstatt
