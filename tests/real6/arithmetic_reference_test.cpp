// The four operations on generated operands, each judged against the exact rational result:
// what the rounding rules promise, and only that, in every case the operands fall into.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "numdemo/real6.hpp"
#include "real6/operand_generator.hpp"
#include "support/exact_reference.hpp"

namespace numdemo::testing {
namespace {

constexpr int pairs_per_test = 100000;
constexpr std::uint64_t seed = 20240611;

struct Outcome {
  std::optional<Real6> value;
  int error = 0;
};

template <typename Operation>
Outcome run(Operation operation) {
  try {
    return {operation(), 0};
  } catch (const RunTimeError& error) {
    return {std::nullopt, error.error_number()};
  }
}

std::string describe(const Outcome& outcome) {
  return outcome.value ? hex(*outcome.value) : "error " + std::to_string(outcome.error);
}

std::string describe_operands(Real6 a, char operation, Real6 b) {
  return hex(a) + " " + operation + " " + hex(b);
}

// The correctly rounded result (halves away from zero), a stop with 205 where that lies above the
// range, and a zero with six zero bytes where it lies below.
::testing::AssertionResult correctly_rounded(const Outcome& outcome, const mpq_class& exact) {
  const std::optional<Real6> nearest = nearest_real6(exact);
  const std::string expected = nearest ? hex(*nearest) : "error 205";
  if (describe(outcome) == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "gave " << describe(outcome) << ", correctly rounded " << expected;
}

bool is_short(Real6 x) {
  return (x.mantissa() & 0xFF'FFFF) == 0;
}

// a * b. A full product is correctly rounded. A shortened one leaves out the product of the
// short factor's low byte with the long factor's low byte: exact (and so correctly rounded)
// when either byte is zero, otherwise never above the correctly rounded product in magnitude
// and at most 2.5 units below the exact one.
::testing::AssertionResult check_product(Real6 a, Real6 b) {
  const mpq_class exact = exact_value(a) * exact_value(b);
  const Outcome outcome = run([&] { return a * b; });
  std::uint64_t left_out = 0;
  if (is_short(a) || is_short(b)) {
    const Real6 short_factor = is_short(a) ? a : b;
    const Real6 long_factor = is_short(a) ? b : a;
    left_out = ((short_factor.mantissa() >> 24) & 0xFF) * (long_factor.mantissa() & 0xFF);
  }
  if (left_out == 0) return correctly_rounded(outcome, exact);

  const std::optional<Real6> nearest = nearest_real6(exact);
  if (outcome.error != 0) {
    if (outcome.error == 205 && !nearest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stopped with " << outcome.error << ", nearest "
                                         << (nearest ? hex(*nearest) : "above the range");
  }
  const Real6 result = *outcome.value;
  const mpq_class magnitude = abs(exact);
  const mpq_class lowest_allowed = magnitude - mpq_class(5, 2) * unit_in_last_place(exact);
  if (result.is_zero()) {
    if (lowest_allowed < exact_value(Real6::pack(false, 1, Real6::hidden_bit))) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "gave zero for a product above the range's bottom";
  }
  if (result.sign() != (exact < 0)) return ::testing::AssertionFailure() << "wrong sign";
  if (nearest && ordinal(real_abs(result)) > ordinal(real_abs(*nearest))) {
    return ::testing::AssertionFailure()
           << "gave " << hex(result) << ", above the correctly rounded " << hex(*nearest);
  }
  if (abs(exact_value(result)) < lowest_allowed) {
    return ::testing::AssertionFailure()
           << "gave " << hex(result) << ", " << units_from(real_abs(result), magnitude).get_d()
           << " units from the exact product";
  }
  return ::testing::AssertionSuccess();
}

// a + b or a - b. Correctly rounded, except where the rules say otherwise:
// - exponents 40 or more apart: the operand with the larger exponent comes back unchanged;
// - opposite signs where bits of the smaller operand fell below the 48-bit window: the window
//   then lies less than one of its last bits above the exact difference in magnitude. Bits are
//   dropped only for gaps above 8, where normalising shifts by one place at most, so that is
//   less than 1/64 of a unit of the exact difference, and rounding being monotonic, the result
//   is the Real6 nearest the exact difference or the one nearest that difference moved away
//   from zero by 1/32 of a unit (the two are equal or neighbours).
::testing::AssertionResult check_sum(Real6 a, char operation, Real6 b) {
  const Real6 addend = operation == '-' ? b.with_sign_flipped() : b;
  const mpq_class exact = exact_value(a) + exact_value(addend);
  const Outcome outcome = run([&] { return operation == '-' ? a - b : a + b; });

  const Real6 larger = a.exponent() >= b.exponent() ? a : addend;
  const Real6 smaller = a.exponent() >= b.exponent() ? addend : a;
  const unsigned gap = larger.exponent() - smaller.exponent();
  if (gap >= 40) {
    if (describe(outcome) == hex(larger)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "gave " << describe(outcome) << ", not the larger operand " << hex(larger);
  }
  const std::uint64_t dropped_mask = (std::uint64_t{1} << gap) - 1;
  const bool dropped = ((smaller.mantissa() << 8) & dropped_mask) != 0;
  if (larger.sign() == smaller.sign() || !dropped) return correctly_rounded(outcome, exact);

  mpq_class moved = unit_in_last_place(exact) / 32;
  moved = exact < 0 ? mpq_class(exact - moved) : mpq_class(exact + moved);
  const std::string nearest = hex(*nearest_real6(exact));
  const std::string nearest_moved = hex(*nearest_real6(moved));
  if (describe(outcome) == nearest || describe(outcome) == nearest_moved) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "gave " << describe(outcome) << ", allowed " << nearest << " or " << nearest_moved;
}

// A result exponent next to either end of the range, before or after normalising.
int exponent_near_range_end(OperandGenerator& generator) {
  static constexpr int targets[] = {-1, 0, 1, 2, 254, 255, 256, 257};
  return targets[generator.below(std::size(targets))];
}

// Half the time the partner exponent that puts the result next to an end of the range (where
// it is a valid exponent byte), otherwise a random one.
unsigned partner_exponent(OperandGenerator& generator, int partner) {
  if (generator.below(2) == 0 && partner >= 1 && partner <= 255) {
    return static_cast<unsigned>(partner);
  }
  return generator.exponent();
}

TEST(ArithmeticAgainstExactReference, ProductsAreCorrectlyRoundedOrShortenedAsAllowed) {
  OperandGenerator generator(seed);
  int shortened = 0;
  for (int i = 0; i < pairs_per_test; ++i) {
    const Real6 a = generator.real6();
    // e_a + e_b - 128 is the product's exponent.
    const int partner = exponent_near_range_end(generator) + 128 - static_cast<int>(a.exponent());
    const Real6 b = generator.real6_with_exponent(partner_exponent(generator, partner));
    if (is_short(a) || is_short(b)) ++shortened;
    ASSERT_TRUE(check_product(a, b)) << describe_operands(a, '*', b);
  }
  // Both kinds of product were exercised in numbers.
  EXPECT_GT(shortened, pairs_per_test / 4);
  EXPECT_LT(shortened, pairs_per_test * 3 / 4);
}

TEST(ArithmeticAgainstExactReference, QuotientsAreCorrectlyRounded) {
  OperandGenerator generator(seed + 1);
  for (int i = 0; i < pairs_per_test; ++i) {
    const Real6 a = generator.real6();
    // e_a - e_b + 129 is the quotient's exponent.
    const int partner = static_cast<int>(a.exponent()) + 129 - exponent_near_range_end(generator);
    const Real6 b = generator.real6_with_exponent(partner_exponent(generator, partner));
    ASSERT_TRUE(correctly_rounded(run([&] { return a / b; }), exact_value(a) / exact_value(b)))
        << describe_operands(a, '/', b);
  }
}

TEST(ArithmeticAgainstExactReference, SumsAndDifferencesKeepTheRoundingRules) {
  OperandGenerator generator(seed + 2);
  static constexpr unsigned gaps[] = {0, 1, 2, 7, 8, 9, 10, 38, 39, 40, 41};
  for (int i = 0; i < pairs_per_test; ++i) {
    Real6 a = generator.real6();
    Real6 b = generator.real6();
    switch (generator.below(3)) {
      case 0: {  // a chosen gap, either way round
        const unsigned gap = gaps[generator.below(std::size(gaps))];
        if (a.exponent() > gap) b = generator.real6_with_exponent(a.exponent() - gap);
        break;
      }
      case 1: {  // cancellation: a nearby mantissa of the same or the next exponent
        const std::uint64_t nearby =
            a.mantissa() ^ (generator.mantissa() >> (1 + generator.below(39)));
        const unsigned exponent = a.exponent() - (a.exponent() > 1 && generator.sign() ? 1 : 0);
        b = make_real6(generator.sign(), exponent, nearby | Real6::hidden_bit);
        break;
      }
      default:
        break;
    }
    if (generator.below(2) == 0) std::swap(a, b);
    ASSERT_TRUE(check_sum(a, '+', b)) << describe_operands(a, '+', b);
    ASSERT_TRUE(check_sum(a, '-', b)) << describe_operands(a, '-', b);
  }
}

}  // namespace
}  // namespace numdemo::testing
