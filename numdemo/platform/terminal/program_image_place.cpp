// The place of a code address in a program image on a system with dynamic loading.
#include <link.h>

#include <cstdint>

#include "numdemo/run_time_error.hpp"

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

std::uint32_t code_place(const void* address) noexcept {
  if (address == nullptr) return 0;
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - program_image_base();
  return static_cast<std::uint32_t>(offset);
}

std::uint32_t place_when_raised(std::uint32_t noted_place) noexcept {
  return noted_place;
}

}  // namespace numdemo
