// The exact text of a Real6 for tools and files: its six bytes in storage order as twelve
// upper-case hex digits (1.0 is 810000000000). real6_eval answers in it and the chart data
// carry it, so that a value can be passed on without any rounding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"

namespace numdemo {

std::string hex_digits(Real6 value);

// The value of one hex digit of either case ('0'-'9', 'A'-'F', 'a'-'f'), or -1 for any other
// character.
int hex_digit_value(char c);

// The way back: exactly twelve hex digits, either case, two to a byte in storage order, as the
// Real6 of those bytes. nullopt for any other text: another length, or a character that is no
// hex digit (a sign, a blank, a "0x" prefix).
std::optional<Real6> real6_from_hex(std::string_view digits);

}  // namespace numdemo
