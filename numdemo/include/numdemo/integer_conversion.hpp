// The conversion of read_integer's token into a signed 16-bit value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace numdemo {

// read_integer converts only the first characters of a longer token.
inline constexpr std::size_t integer_token_length = 32;

// The token is an optional "+" or "-", then decimal digits or "$" and hexadecimal digits (either
// case), at least one digit. A decimal magnitude is at most 2^31 - 1; a hexadecimal value has at
// most 32 bits, and one of 2^31 or more is the negative number with that bit pattern. "-" negates
// in 32-bit two's complement. The result is the low 16 bits of the value as a signed number;
// nothing for a bad number (another character, a missing digit, a value out of range).
std::optional<std::int16_t> convert_integer_token(std::string_view token);

}  // namespace numdemo
