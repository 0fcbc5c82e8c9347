/*
 * Carries out one operation in Real6, in double and against a reference, and gathers the results
 * in an ArithmeticCheck for comparison. The four basic operations have an exact rational as their
 * reference; the root and exp are evaluated with 256 bits and marked when that value is rounded.
 * Where no reference can be given, exact stays empty, and error_in_ulps passes this on as no error
 * figure. A Real6 operation that stops leaves its error number in the check, which
 * run_time_error_text turns into a German message.
 */
#include "werkstatt/arithmetic_check.hpp"

#include <cmath>

#include "charts/double_operations.hpp"
#include "numdemo/number_operations.hpp"
#include "numdemo/run_time_error.hpp"
#include "reference/big_float.hpp"
#include "reference/big_float_functions.hpp"
#include "reference/real6_units.hpp"
#include "werkstatt/value_texts.hpp"

namespace werkstatt {

namespace {

// The precision of the references of the root and exp: far beyond the 40 digits shown.
constexpr std::int64_t reference_bits = 256;
// exp's argument above which the result lies beyond 10^43000 or below its inverse, where the
// reference's own range ends long before.
constexpr double largest_exp_argument = 100000;

// The operation in the arithmetic of Number (Real6 or double), by the operations the programs'
// formulas use; a unary operation leaves b aside.
template <typename Number>
Number computed_in(Operation operation, Number a, Number b) {
  using Operations = numdemo::NumberOperations<Number>;
  switch (operation) {
    case Operation::add:
      return a + b;
    case Operation::subtract:
      return a - b;
    case Operation::multiply:
      return a * b;
    case Operation::divide:
      return a / b;
    case Operation::square_root:
      return Operations::square_root(a);
    case Operation::exponential:
      return Operations::exponential(a);
  }
  // Reached only by a value that is none of the enumerators. With no default label above, a
  // compiler can warn when a new Operation has no case.
  return {};
}

}  // namespace

// The words are matched exactly, case included; an unknown one gives nullopt.
std::optional<Operation> operation_named(std::string_view name) {
  if (name == "add") return Operation::add;
  if (name == "sub") return Operation::subtract;
  if (name == "mul") return Operation::multiply;
  if (name == "div") return Operation::divide;
  if (name == "sqrt") return Operation::square_root;
  if (name == "exp") return Operation::exponential;
  return std::nullopt;
}

bool is_unary(Operation operation) {
  return operation == Operation::square_root || operation == Operation::exponential;
}

ArithmeticCheck check_operation(Operation operation, numdemo::Real6 a, numdemo::Real6 b) {
  // A unary operation ignores its second operand, so it is set to zero and the check does not
  // carry a stray value.
  if (is_unary(operation)) b = numdemo::real_zero;
  ArithmeticCheck check;
  check.operation = operation;
  check.a = a;
  check.b = b;
  // Only the Real6 computation is inside the try: after an overflow, for instance, real6 is left
  // unassigned and error_number is set, but the double result and the reference are still worked
  // out below.
  try {
    check.real6 = computed_in(operation, a, b);
  } catch (const numdemo::RunTimeError& error) {
    check.error_number = error.error_number();
  }
  check.in_double = computed_in(operation, to_double(a), to_double(b));

  // The reference starts from the operands' exact values, not from a computed result, so 1 / 3
  // stays the fraction 1/3 with no rounding at all.
  const reference::Rational x = exact_value(a);
  const reference::Rational y = exact_value(b);
  switch (operation) {
    case Operation::add:
      check.exact = x + y;
      break;
    case Operation::subtract:
      check.exact = x - y;
      break;
    case Operation::multiply:
      check.exact = x * y;
      break;
    case Operation::divide:
      // A zero divisor has no quotient, so exact stays empty.
      if (!y.is_zero()) check.exact = x / y;
      break;
    case Operation::square_root:
      if (x.signum() >= 0) {
        check.exact = reference::sqrt(reference::BigFloat(x, reference_bits)).to_rational();
        // A root of 256 bits or fewer comes out exact.
        check.exact_is_rounded = *check.exact * *check.exact != x;
      }
      break;
    case Operation::exponential:
      // The bound holds for both signs; beyond it exact stays empty, and 100000 itself is still
      // computed.
      if (std::fabs(to_double(a)) <= largest_exp_argument) {
        check.exact = reference::exp(reference::BigFloat(x, reference_bits)).to_rational();
        check.exact_is_rounded = !x.is_zero();  // e^0 = 1 exactly
      }
      break;
  }
  return check;
}

std::optional<reference::Rational> error_in_ulps(const reference::Rational& value,
                                                 const std::optional<reference::Rational>& exact) {
  if (!exact) return std::nullopt;
  // An exact zero has no last place to measure by, so it is settled first: a computed zero has the
  // error 0, another value has no figure.
  if (exact->is_zero()) {
    return value.is_zero() ? std::optional<reference::Rational>(reference::Rational())
                           : std::nullopt;
  }
  return reference::error_in_real6_ulps(value, *exact);
}

std::string run_time_error_text(std::uint8_t error_number) {
  switch (error_number) {
    case numdemo::error_division_by_zero:
      return "Laufzeitfehler 200: Division durch null";
    case numdemo::error_overflow:
      return "Laufzeitfehler 205: Überlauf";
    case numdemo::error_invalid_operation:
      return "Laufzeitfehler 207: Wurzel aus einer negativen Zahl";
    default:
      // std::to_string takes the byte as an int, so it gives the digits of the number and not a
      // character.
      return "Laufzeitfehler " + std::to_string(error_number);
  }
}

}  // namespace werkstatt
