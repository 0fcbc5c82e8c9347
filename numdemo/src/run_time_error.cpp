// The run-time error and the place of the call that raised it.
#include "numdemo/run_time_error.hpp"

#include <link.h>

#include <cstdint>

namespace numdemo {

namespace {

// The load address of the program image: the first object dl_iterate_phdr reports is the
// executable itself (0 for a program that is not position independent).
std::uintptr_t program_image_base() noexcept {
  static const std::uintptr_t base = [] {
    std::uintptr_t found = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
          *static_cast<std::uintptr_t*>(out) = info->dlpi_addr;
          return 1;  // the first entry is enough
        },
        &found);
    return found;
  }();
  return base;
}

}  // namespace

const char* RunTimeError::what() const noexcept { return "numdemo run-time error"; }

std::uint32_t code_place(const void* address) noexcept {
  if (address == nullptr) return 0;
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - program_image_base();
  return static_cast<std::uint32_t>(offset);
}

void raise_run_time_error(std::uint8_t error_number) {
  throw RunTimeError(error_number, code_place(__builtin_return_address(0)));
}

}  // namespace numdemo
