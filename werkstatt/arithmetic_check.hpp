// One operation of the Werkstatt's arithmetic on two Real6 operands (one for the root and exp):
// the Real6 result as the type computes it, the exact result (or one of 256 bits for the root
// and exp), the double result of the same operation on the same values (every Real6 is a
// double), and each result's error in units in the last place of Real6 at the exact result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numdemo/real6.hpp"
#include "reference/rational.hpp"

namespace werkstatt {

enum class Operation { add, subtract, multiply, divide, square_root, exponential };

// "add", "sub", "mul", "div", "sqrt", "exp"; nullopt for any other word.
std::optional<Operation> operation_named(std::string_view name);
bool is_unary(Operation operation);

struct ArithmeticCheck {
  Operation operation = Operation::add;
  numdemo::Real6 a;
  numdemo::Real6 b;                     // zero for the unary operations
  std::optional<numdemo::Real6> real6;  // none when the operation stops with a run-time error
  std::uint8_t error_number = 0;        // 200, 205 or 207 then
  // The exact result, or the 256-bit one of the root and exp; none where there is no real
  // result (a root of a negative, a division by zero) or it lies beyond any format (exp of a
  // huge argument).
  std::optional<reference::Rational> exact;
  bool exact_is_rounded = false;  // the root and exp: 256 bits, not the exact value
  double in_double = 0;           // may be infinite or NaN
};

ArithmeticCheck check_operation(Operation operation, numdemo::Real6 a, numdemo::Real6 b);

// (value - exact) in units in the last place of Real6 at the exact result, 0 where both are 0;
// nullopt without an exact result, or for a non-zero value where the exact result is 0.
std::optional<reference::Rational> error_in_ulps(const reference::Rational& value,
                                                 const std::optional<reference::Rational>& exact);

// The German name of a run-time error number.
std::string run_time_error_text(std::uint8_t error_number);

}  // namespace werkstatt
