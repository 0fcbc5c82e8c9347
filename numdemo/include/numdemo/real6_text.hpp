// The two text forms of a Real6 and the conversion of a typed text into one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "numdemo/real6.hpp"
#include "numdemo/text.hpp"

namespace numdemo {

// powers_of_ten[k] is the Real6 nearest 10^(4k); exact up to 10^16.
extern const std::array<Real6, 10> powers_of_ten;

// 10^n for n <= 38: powers_of_ten[n div 4] multiplied by 10.0 (n mod 4) times, each step
// rounded; 10^0 to 10^17 come out exact. For n >= 39 the power itself overflows and the
// operation stops with 205.
Real6 power_of_ten(unsigned n);

// x * 10^q for q >= 0, x / 10^-q for q < 0, with the power of ten above; -38 <= q <= 38.
// Outside that range the power of ten overflows and the operation stops with 205.
Real6 scale_decimal(Real6 x, int q);

// Twelve decimal digits D0..D11 and a decimal exponent E with |x| ~ D0.D1...D11 * 10^E.
struct DecimalDigits {
  std::array<std::uint8_t, 12> digits{};
  int exponent = 0;
};
DecimalDigits decimal_digits(Real6 x);

// Rounds the digits to their first k (0 <= k <= 11): D_k >= 5 adds one at D_(k-1), carrying
// through nines; a carry out of D0 gives 1 followed by zeros and raises E. Digits from position
// k on become 0, except the 1 that a carry out of D0 leaves when k is 0.
// A negative k clears all twelve digits without rounding; k >= 12 keeps them all.
void keep_digits(DecimalDigits& d, int k);

// " d.ddddE+xx" or "-d.ddddE-xx" with width - 6 digits, at least 2 and at most 11.
Text format_scientific(Real6 value, std::int16_t width);

// The fixed form with min(decimals, 11) decimals and at most 11 significant digits.
Text format_fixed(Real6 value, std::int16_t decimals);

// position is 0 on success; on failure value is 0 and position counts from 1 the first
// character not read (length + 1 when all were read). Never stops the program.
struct ParsedReal {
  Real6 value;
  std::uint16_t position = 0;
};
ParsedReal parse_real(std::string_view text);

}  // namespace numdemo
