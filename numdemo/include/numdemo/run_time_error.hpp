// The run-time error that stops a program, and the place that identifies the failing call.
#pragma once

#include <cstdint>
#include <exception>

namespace numdemo {

// The error numbers with which a program can stop.
inline constexpr std::uint8_t error_invalid_number = 106;    // read_integer: no whole number
inline constexpr std::uint8_t error_division_by_zero = 200;  // Real6 division by zero
inline constexpr std::uint8_t error_overflow = 205;          // Real6 result above the range
inline constexpr std::uint8_t error_invalid_operation = 207; // square root of a negative value

// Thrown by an operation that cannot complete. The program's entry point catches it and hands
// number and place to stop_with_error; nothing else catches it.
class RunTimeError : public std::exception {
 public:
  RunTimeError(std::uint8_t error_number, std::uint32_t place) noexcept
      : error_number_(error_number), place_(place) {}

  std::uint8_t error_number() const noexcept { return error_number_; }
  // Offset of the failing call's return address from the start of the program image: stable
  // for the same binary and input, and what addr2line takes.
  std::uint32_t place() const noexcept { return place_; }
  // An operation built from other operations reports its own call as the place, not the
  // inner step that failed.
  void move_place_to(std::uint32_t place) noexcept { place_ = place; }

  const char* what() const noexcept override;

 private:
  std::uint8_t error_number_;
  std::uint32_t place_;
};

// The offset of a code address from the start of the program image (0 for a null address).
std::uint32_t code_place(const void* address) noexcept;

// Throws RunTimeError(error_number) with the place of this function's caller. Kept out of line
// and cold so that the hot arithmetic that calls it stays small.
[[noreturn, gnu::noinline, gnu::cold]] void raise_run_time_error(std::uint8_t error_number);

}  // namespace numdemo
