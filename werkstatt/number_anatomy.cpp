/*
 * Splits one Real6 into its stored fields and derives the texts, neighbours and spacing that
 * describe it. take_apart reads the fields straight from the value and hands the same value, as an
 * exact dyadic, to the reference code for the decimal expansion. with_bit_flipped makes another
 * Real6, which can be taken apart in turn; neither function keeps state between calls.
 */
#include "werkstatt/number_anatomy.hpp"

#include "numdemo/real6_text.hpp"
#include "reference/decimal_text.hpp"
#include "reference/dyadic.hpp"
#include "reference/rational.hpp"
#include "reference/real6_units.hpp"

namespace werkstatt {

namespace {

// The smallest positive Real6, 2^-128, the unit that explain gives for zero.
constexpr int smallest_value_power = -128;

}  // namespace

NumberAnatomy take_apart(numdemo::Real6 value) {
  NumberAnatomy anatomy;
  anatomy.value = value;
  anatomy.negative = value.sign();
  anatomy.exponent_byte = value.exponent();
  anatomy.is_zero = value.is_zero();
  // Exponent byte 129 gives 0, the values from 1 up to 2; a zero gets -129 here, which means
  // nothing, so readers must look at is_zero first.
  anatomy.unbiased_exponent = static_cast<int>(value.exponent()) - 129;
  for (int bit = 38; bit >= 0; --bit) {
    anatomy.fraction_bits += ((value.fraction() >> bit) & 1) != 0 ? '1' : '0';
  }
  anatomy.exact = reference::exact_decimal(reference::Dyadic::from_real6(value));
  anatomy.below = reference::real6_below(value);
  anatomy.above = reference::real6_above(value);
  if (anatomy.is_zero) {
    anatomy.ulp_power = smallest_value_power;
  } else {
    // The unit is a power of two, so floor_log2 gives its exponent exactly: for 1.0 it is 2^-39.
    anatomy.ulp_power = static_cast<int>(reference::unit_in_last_place(value).floor_log2());
    // ulp / |value| = 1 / M for the 40-bit mantissa M.
    const reference::Rational spacing(reference::BigInt(1),
                                      reference::BigInt::from_unsigned(value.mantissa()));
    anatomy.relative_spacing = reference::scientific_text(spacing, 3);
  }
  anatomy.ulp = reference::exact_decimal(reference::Dyadic(1, anatomy.ulp_power));
  anatomy.scientific = std::string(numdemo::format_scientific(value, 14).view());
  anatomy.fixed = std::string(numdemo::format_fixed(value, 9).view());
  return anatomy;
}

numdemo::Real6 with_bit_flipped(numdemo::Real6 value, int bit) {
  return numdemo::Real6::from_word(value.word() ^ (std::uint64_t{1} << bit));
}

}  // namespace werkstatt
