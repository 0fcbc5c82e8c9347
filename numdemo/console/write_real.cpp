// write_real: a Real6 in its fixed or scientific text form, in a field.
#include "numdemo/console.hpp"
#include "numdemo/real6_text.hpp"

namespace numdemo {

void Console::write_real(Real6 value, std::int16_t width, std::int16_t decimals) {
  const Text text = decimals >= 0 ? format_fixed(value, decimals) : format_scientific(value, width);
  put_padded(text.view(), width);
  finish_write();
}

void write_real(Real6 value, std::int16_t width, std::int16_t decimals) {
  console().write_real(value, width, decimals);
}

}  // namespace numdemo
