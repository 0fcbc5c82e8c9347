// The run-time error of a failing Real6 operation: its number, and a place that names the call
// in the program rather than the step inside the operation that failed.
#include <gtest/gtest.h>

#include <cstdint>

#include "numdemo/real6.hpp"
#include "support/exact_reference.hpp"

namespace numdemo::testing {
namespace {

const Real6 largest = from_hex("FFFFFFFFFF7F");

// The error of one call; a call that does not stop is a test failure.
template <typename Operation>
RunTimeError error_of(Operation operation) {
  try {
    operation();
  } catch (const RunTimeError& error) {
    return error;
  }
  ADD_FAILURE() << "the operation did not stop";
  return RunTimeError(0, 0);
}

TEST(RunTimeError, CarriesTheNumberOfTheFailure) {
  EXPECT_EQ(error_of([] { return real(1) / Real6{}; }).error_number(), 200);
  EXPECT_EQ(error_of([] { return largest * real(2); }).error_number(), 205);
  EXPECT_EQ(error_of([] { return largest + largest; }).error_number(), 205);
  EXPECT_EQ(error_of([] { return largest / from_hex("800000000000"); }).error_number(), 205);
  EXPECT_EQ(error_of([] { return real_sqrt(real(-1)); }).error_number(), 207);
  EXPECT_EQ(error_of([] { return real_exp(real(100)); }).error_number(), 205);
}

// One call site of each function. Out of line and with its argument read through a volatile,
// so that the compiler keeps exactly one copy of the call: an unrolled loop or a clone for a
// constant argument would make several call sites of one line of source.
[[gnu::noinline]] std::uint32_t place_of_failing_exp(Real6 x) {
  volatile std::uint64_t word = x.word();
  return error_of([&] { return real_exp(Real6::from_word(word)); }).place();
}
[[gnu::noinline]] std::uint32_t place_of_failing_sqrt(Real6 x) {
  volatile std::uint64_t word = x.word();
  return error_of([&] { return real_sqrt(Real6::from_word(word)); }).place();
}

// real_exp stops in three different steps: the division |x| / ln 2 overflowing (the largest
// value), y >= 128 (100.0), and the final exponent byte above 255 (the value nearest 88.0297).
// From one call site all three must report the same place.
TEST(RunTimeError, PlaceIsTheCallSiteOfTheFailingFunction) {
  const std::uint32_t exp_place = place_of_failing_exp(largest);
  EXPECT_NE(exp_place, 0u);
  EXPECT_EQ(place_of_failing_exp(real(100)), exp_place);
  EXPECT_EQ(place_of_failing_exp(*nearest_real6(mpq_class(880297, 10000))), exp_place);

  // real_sqrt fails in one step only, but it must report its caller all the same.
  const std::uint32_t sqrt_place = place_of_failing_sqrt(real(-2));
  EXPECT_NE(sqrt_place, 0u);
  EXPECT_EQ(place_of_failing_sqrt(from_hex("FFFFFFFFFFFF")), sqrt_place);
  EXPECT_NE(sqrt_place, exp_place);

  // Two different call sites give two different places. (Their arguments differ so that the
  // compiler cannot fold the two calling functions into one.)
  const std::uint32_t first = error_of([] { return real_sqrt(real(-1)); }).place();
  const std::uint32_t second = error_of([] { return real_sqrt(real(-3)); }).place();
  EXPECT_NE(first, second);
  EXPECT_NE(first, sqrt_place);
  const std::uint32_t exp_first = error_of([] { return real_exp(real(-100)); }).place();
  const std::uint32_t exp_second = error_of([] { return real_exp(real(-101)); }).place();
  EXPECT_NE(exp_first, exp_second);
  EXPECT_NE(exp_first, exp_place);
}

}  // namespace
}  // namespace numdemo::testing

namespace numdemo::testing {
namespace {

// The place lies in the code of the function that made the failing call: one byte before it
// (the call instruction) is within a few hundred bytes after the function's start.
bool place_is_in(std::uint32_t place, const void* function) {
  const std::uint32_t start = code_place(function);
  return place > start && place - start < 4096;
}

[[gnu::noinline]] std::uint32_t place_of_a_direct_exp_call(std::uint64_t word) {
  try {
    (void)real_exp(Real6::from_word(word));
  } catch (const RunTimeError& error) {
    return error.place();
  }
  return 0;
}
[[gnu::noinline]] std::uint32_t place_of_a_direct_sqrt_call(std::uint64_t word) {
  try {
    (void)real_sqrt(Real6::from_word(word));
  } catch (const RunTimeError& error) {
    return error.place();
  }
  return 0;
}
[[gnu::noinline]] std::uint32_t place_of_a_direct_division(std::uint64_t word) {
  try {
    (void)(Real6::from_word(word) / Real6{});
  } catch (const RunTimeError& error) {
    return error.place();
  }
  return 0;
}

TEST(RunTimeError, PlaceLiesInTheCallingFunction) {
  const std::uint32_t exp_place = place_of_a_direct_exp_call(real(100).word());
  EXPECT_TRUE(place_is_in(exp_place, reinterpret_cast<const void*>(&place_of_a_direct_exp_call)))
      << std::hex << exp_place;
  const std::uint32_t sqrt_place = place_of_a_direct_sqrt_call(real(-1).word());
  EXPECT_TRUE(place_is_in(sqrt_place, reinterpret_cast<const void*>(&place_of_a_direct_sqrt_call)))
      << std::hex << sqrt_place;
}

// An operation's note of its call lasts only while it runs: a failure after it, whether it
// returned or stopped with an error, reports its own place.
TEST(RunTimeError, OuterOperationLeavesNoNoteBehind) {
  // (Where the division's own place lies depends on whether the operator was inlined.)
  const std::uint32_t division = place_of_a_direct_division(real(1).word());
  ASSERT_NE(division, place_of_a_direct_exp_call(real(100).word()));
  ASSERT_NE(division, place_of_a_direct_sqrt_call(real(-1).word()));

  EXPECT_EQ(real_exp(real(1)).word(), real_exp(real(1)).word());  // returns normally
  EXPECT_EQ(place_of_a_direct_division(real(1).word()), division);

  EXPECT_NE(place_of_a_direct_exp_call(real(100).word()), 0u);  // stops with 205
  EXPECT_EQ(place_of_a_direct_division(real(1).word()), division);
  EXPECT_NE(place_of_a_direct_sqrt_call(real(-1).word()), 0u);  // stops with 207
  EXPECT_EQ(place_of_a_direct_division(real(1).word()), division);
}

}  // namespace
}  // namespace numdemo::testing
