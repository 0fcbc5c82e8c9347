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

// 32-bit ARM code runs in one of two instruction sets, and an address into Thumb code (a return
// address, a function's address) carries that in its lowest bit. The instruction itself starts
// at the even address, which is what addr2line takes: the bit is cleared, so that the byte
// before the place lies in the call instruction on ARM as on every other architecture.
#if defined(__arm__)
constexpr std::uintptr_t instruction_set_bit = 1;
#else
constexpr std::uintptr_t instruction_set_bit = 0;
#endif

}  // namespace

std::uint32_t code_place(const void* address) noexcept {
  if (address == nullptr) return 0;
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - program_image_base();
  return static_cast<std::uint32_t>(offset & ~instruction_set_bit);
}

std::uint32_t place_when_raised(std::uint32_t noted_place) noexcept {
  return noted_place;
}

}  // namespace numdemo
