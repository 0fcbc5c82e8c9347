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
