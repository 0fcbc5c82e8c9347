// The Werkstatt's inputs of a Real6: a decimal text read by parse_real, as the programs read a
// typed number, or twelve hex digits, the six bytes in storage order. A text that is neither is
// refused with a German sentence that says why (for a decimal, the position where parse_real
// stopped) and changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"
#include "reference/rational.hpp"

namespace werkstatt {

// The longest text taken: a line of the programs' line editor holds 255 characters.
inline constexpr std::size_t longest_input = 255;

struct ReadValue {
  std::optional<numdemo::Real6> value;
  std::string refusal;  // German, when there is no value
};

// parse_real of the text, whole.
ReadValue read_decimal(std::string_view text);
// Exactly twelve hex digits, either case.
ReadValue read_hex(std::string_view text);
// An operand of the arithmetic: "#" and twelve hex digits, or a decimal text.
ReadValue read_operand(std::string_view text);

// How a typed decimal was rounded: its exact value, the Real6 parse_real made of it and the
// double nearest it, each error in units in the last place of its own format.
struct InputRounding {
  reference::Rational exact;
  double nearest_double = 0;
  reference::Rational real6_ulps;   // (Real6 - exact) / ulp of Real6 at the exact value
  reference::Rational double_ulps;  // (double - exact) / ulp of double at the exact value
  // The Real6 nearest the exact value by the type's own rounding (reference/real6_rounding.hpp),
  // and whether parse_real gave it: with more digits than its running value holds it need not.
  numdemo::Real6 nearest_real6;
  bool is_nearest = true;
  // A non-zero value read as zero: below the smallest Real6, 2^-128, there is none but zero, and
  // units in the last place of a format that has no value there say nothing. The error is then
  // given as it is, Real6 - exact.
  bool underflow = false;
  reference::Rational absolute_error;
};

// For a text that read_decimal accepted.
InputRounding rounding_of_input(std::string_view text, numdemo::Real6 value);

// (value - reference) in units in the last place of double at the reference's magnitude, for a
// non-zero reference: 2^(floor(log2 |reference|) - 52), at least 2^-1074 (the subnormals').
reference::Rational error_in_double_ulps(const reference::Rational& value,
                                         const reference::Rational& reference);

}  // namespace werkstatt
