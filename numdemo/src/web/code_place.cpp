// The place of a code address on the web. The only addresses asked for are return addresses,
// which the web platform answers with the mark place_from_call_stack: it passes through, and
// the RunTimeError raised with it takes its place from the call stack.
#include <cstdint>

#include "numdemo/run_time_error.hpp"

namespace numdemo {

std::uint32_t code_place(const void* address) noexcept {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace numdemo
