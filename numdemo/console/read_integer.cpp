// read_integer: one whole number from the keyboard line.
#include <array>

#include "numdemo/console.hpp"
#include "numdemo/integer_conversion.hpp"
#include "numdemo/run_time_error.hpp"

namespace numdemo {

std::int16_t Console::read_integer(std::uint32_t error_place) {
  auto byte_at = [this](int i) { return line_buffer_[static_cast<std::size_t>(i)]; };

  // Blanks, control codes and line ends before the number are skipped, over as many lines as
  // it takes.
  for (;;) {
    if (!has_unread()) line_editor();
    if (byte_at(read_position_) > 32) break;
    ++read_position_;
  }

  // The token runs to the next code of 32 or below, at the latest the line's CR; characters
  // beyond the first integer_token_length are passed over.
  std::array<char, integer_token_length> token{};
  std::size_t length = 0;
  while (byte_at(read_position_) > 32) {
    if (length < token.size()) token[length++] = static_cast<char>(byte_at(read_position_));
    ++read_position_;
  }

  const std::optional<std::int16_t> value = convert_integer_token({token.data(), length});
  if (!value) throw RunTimeError(error_invalid_number, error_place);
  read_position_ = line_end_;  // the rest of the line, CR and LF included
  return *value;
}

std::int16_t Console::read_integer() {
  return read_integer(code_place(__builtin_return_address(0)));
}

std::int16_t read_integer() {
  // The place of a bad number is the program's own call.
  return console().read_integer(code_place(__builtin_return_address(0)));
}

}  // namespace numdemo
