/*
 * Compares a text byte by byte with a pattern in which # stands for one upper-case hexadecimal
 * digit.
 */
#include "support/run_time_error_message.hpp"

#include <string>

namespace numdemo::testing {

bool is_run_time_error_message(std::string_view text, int error_number) {
  if (error_number < 0 || error_number > 999) return false;
  // Adding 1000 and dropping the leading 1 pads to three digits: 6 becomes 1006, then 006.
  std::string expected =
      "Runtime error " + std::to_string(1000 + error_number).substr(1) + " at ####:####.\r\n";
  if (text.size() != expected.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool hex_digit = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F');
    if (expected[i] == '#' ? !hex_digit : text[i] != expected[i]) return false;
  }
  return true;
}

}  // namespace numdemo::testing
