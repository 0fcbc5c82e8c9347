// The run-time error that stops a program, and the place that identifies the failing call.
#pragma once

#include <cstdint>
#include <exception>

namespace numdemo {

// The error numbers with which a program can stop.
inline constexpr std::uint8_t error_invalid_number = 106;     // read_integer: no whole number
inline constexpr std::uint8_t error_division_by_zero = 200;   // Real6 division by zero
inline constexpr std::uint8_t error_overflow = 205;           // Real6 result above the range
inline constexpr std::uint8_t error_invalid_operation = 207;  // square root of a negative value

// The place of a code address: its offset from the start of the program image natively (0 for
// a null address); on the web the address is already an offset in the .wasm file.
std::uint32_t code_place(const void* address) noexcept;

// The place a RunTimeError carries, from the place noted for it, as the platform settles it
// when the error is raised: natively the noted place itself. On the web a call's place is found
// on the call stack, and only when an error is raised: every return address there is a mark,
// which becomes the place of the program's innermost frame below the library's own.
std::uint32_t place_when_raised(std::uint32_t noted_place) noexcept;

// Thrown by an operation that cannot complete. The program's entry point catches it and hands
// number and place to stop_with_error; nothing else catches it.
class RunTimeError : public std::exception {
 public:
  RunTimeError(std::uint8_t error_number, std::uint32_t place) noexcept
      : error_number_(error_number), place_(place_when_raised(place)) {}

  std::uint8_t error_number() const noexcept { return error_number_; }
  // Natively the offset of the failing call's return address from the start of the program
  // image, what addr2line takes; on the web the failing call's offset in the .wasm file. Both
  // are stable for the same build and input.
  std::uint32_t place() const noexcept { return place_; }
  const char* what() const noexcept override;

 private:
  std::uint8_t error_number_;
  std::uint32_t place_;
};

// Throws RunTimeError(error_number) with the place of this function's caller, or, inside an
// outer operation, the place of that operation's own call. Kept out of line and cold so that
// the hot arithmetic that calls it stays small.
[[noreturn, gnu::noinline, gnu::cold]] void raise_run_time_error(std::uint8_t error_number);

// An operation built from other operations (real_exp, real_sqrt) reports its own call as the
// place, not the inner step that failed. It says so without a try block, which would cost a
// trip through JavaScript on every call in the web edition:
//
//   [[gnu::noinline]] Real6 real_exp(Real6 x) {
//     begin_outer_operation();
//     const Real6 result = ...;
//     end_outer_operation();
//     return result;
//   }
//
// begin_outer_operation notes the return address of the function it is written in (it is
// always inlined, so __builtin_return_address(0) is that function's); raise_run_time_error
// takes the note and clears it. A raised error skips end_outer_operation, which needs no
// cleanup: the note is already gone. There is one note, so such operations must not call one
// another.
//
// WebAssembly has no return address to note: there the place comes from the call stack when
// the error is raised, where the library's own frames, these operations among them, are passed
// over (see place_when_raised).
namespace detail {
// The return address noted by the running outer operation, or null.
inline constinit const void* outer_call_return_address = nullptr;
}  // namespace detail

[[gnu::always_inline]] inline void begin_outer_operation() noexcept {
#if !defined(__wasm__)
  detail::outer_call_return_address = __builtin_return_address(0);
#endif
}

[[gnu::always_inline]] inline void end_outer_operation() noexcept {
#if !defined(__wasm__)
  detail::outer_call_return_address = nullptr;
#endif
}

}  // namespace numdemo
