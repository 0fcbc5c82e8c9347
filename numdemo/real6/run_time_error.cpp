// The run-time error and the place of the call that raised it.
#include "numdemo/run_time_error.hpp"

namespace numdemo {

const char* RunTimeError::what() const noexcept {
  return "numdemo run-time error";
}

void raise_run_time_error(std::uint8_t error_number) {
  const void* place = detail::outer_call_return_address;
  detail::outer_call_return_address = nullptr;
  if (place == nullptr) place = __builtin_return_address(0);
  throw RunTimeError(error_number, code_place(place));
}

}  // namespace numdemo
