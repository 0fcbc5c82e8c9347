// The place of a code address on the web. The only addresses asked for are return addresses,
// which the page answers with the mark place_from_call_stack (host_imports.js): it passes
// through code_place, and the RunTimeError raised with it takes its place from the call stack.
#include <cstdint>

#include "numdemo/run_time_error.hpp"

extern "C" std::uint32_t numdemo_place_from_call_stack() noexcept;

namespace numdemo {

namespace {
constexpr std::uint32_t place_from_call_stack = 0xFFFFFFFF;
}  // namespace

std::uint32_t code_place(const void* address) noexcept {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

std::uint32_t place_when_raised(std::uint32_t noted_place) noexcept {
  return noted_place == place_from_call_stack ? numdemo_place_from_call_stack() : noted_place;
}

}  // namespace numdemo
