// zahl.html's arithmetic in both formats against GMP and MPFR: the Real6 result and its
// run-time errors, the exact result (GMP's rationals; MPFR at 256 bits for the root and exp),
// the double result against MPFR's correctly rounded 53-bit operation, and each error in units
// in the last place of Real6 against the same measure taken with GMP.
#include "werkstatt/arithmetic_check.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tests/werkstatt/reference_values.hpp"
#include "werkstatt/value_texts.hpp"

namespace {

using numdemo::Real6;
using numdemo::testing::exact_value;
using numdemo::testing::hex;
using numdemo::testing::make_real6;
using werkstatt::Operation;
using werkstatt::testing::Mpfr;
using werkstatt::testing::to_mpq;

std::vector<Real6> operands() {
  constexpr std::uint64_t hidden = std::uint64_t{1} << 39;
  constexpr std::uint64_t all_ones = (std::uint64_t{1} << 40) - 1;
  std::vector<Real6> values = {numdemo::real_zero,
                               numdemo::real_one,
                               numdemo::real(3),
                               numdemo::real(-7),
                               numdemo::parse_real("0.1").value,
                               numdemo::parse_real("-88.5").value};
  for (unsigned exponent : {1U, 3U, 100U, 129U, 130U, 160U, 253U, 255U}) {
    for (std::uint64_t mantissa : {hidden, all_ones, hidden | 0x2AAAAAAAAA}) {
      values.push_back(make_real6(false, exponent, mantissa));
      values.push_back(make_real6(true, exponent, mantissa));
    }
  }
  return values;
}

// (v - exact) / 2^(floor(log2 |exact|) - 39) with GMP.
mpq_class ulps_by_gmp(const mpq_class& v, const mpq_class& exact) {
  return (v - exact) / numdemo::testing::unit_in_last_place(exact);
}

// MPFR's 53-bit result of the operation on the two doubles, rounded to nearest.
double mpfr_double(Operation operation, double a, double b) {
  Mpfr x(53), y(53), r(53);
  mpfr_set_d(x.get(), a, MPFR_RNDN);
  mpfr_set_d(y.get(), b, MPFR_RNDN);
  switch (operation) {
    case Operation::add:
      mpfr_add(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::subtract:
      mpfr_sub(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::multiply:
      mpfr_mul(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::divide:
      mpfr_div(r.get(), x.get(), y.get(), MPFR_RNDN);
      break;
    case Operation::square_root:
      mpfr_sqrt(r.get(), x.get(), MPFR_RNDN);
      break;
    case Operation::exponential:
      mpfr_exp(r.get(), x.get(), MPFR_RNDN);
      break;
  }
  return mpfr_get_d(r.get(), MPFR_RNDN);
}

TEST(WerkstattArithmetic, BothFormatsAndTheirErrorsAgainstGmpAndMpfr) {
  const std::vector<Real6> values = operands();
  int checked = 0;
  for (Operation operation : {Operation::add, Operation::subtract, Operation::multiply,
                              Operation::divide, Operation::square_root, Operation::exponential}) {
    for (Real6 a : values) {
      for (Real6 b :
           werkstatt::is_unary(operation) ? std::vector<Real6>{numdemo::real_zero} : values) {
        SCOPED_TRACE(std::to_string(static_cast<int>(operation)) + " " + hex(a) + " " + hex(b));
        const werkstatt::ArithmeticCheck check = werkstatt::check_operation(operation, a, b);
        const mpq_class x = exact_value(a);
        const mpq_class y = exact_value(b);

        // The exact result: GMP's, or MPFR's 256 bits for the root and exp.
        std::optional<mpq_class> exact;
        switch (operation) {
          case Operation::add:
            exact = x + y;
            break;
          case Operation::subtract:
            exact = x - y;
            break;
          case Operation::multiply:
            exact = x * y;
            break;
          case Operation::divide:
            if (y != 0) exact = mpq_class(x / y);
            break;
          case Operation::square_root:
            if (x >= 0) exact = numdemo::testing::high_precision_sqrt(x);
            break;
          case Operation::exponential:
            if (abs(x) < 100000) exact = numdemo::testing::high_precision_exp(x);
            break;
        }
        ASSERT_EQ(check.exact.has_value(), exact.has_value());
        if (exact) {
          const mpq_class difference = abs(to_mpq(*check.exact) - *exact);
          if (check.exact_is_rounded) {
            EXPECT_LE(difference, abs(*exact) * numdemo::testing::power_of_two(-250));
          } else {
            EXPECT_EQ(difference, 0);
          }
        }

        // Real6: the type's own result, or its run-time error for a zero divisor (200), a
        // negative root (207), an exact result beyond the range (205), and for exp an argument
        // beyond the type's about +-88.03 (205 as well).
        if (check.real6) {
          EXPECT_EQ(check.error_number, 0);
        } else if (operation == Operation::divide && y == 0) {
          EXPECT_EQ(check.error_number, 200);
        } else if (operation == Operation::square_root && x < 0) {
          EXPECT_EQ(check.error_number, 207);
        } else if (operation == Operation::exponential) {
          EXPECT_EQ(check.error_number, 205);
          EXPECT_GT(abs(x), 88);
        } else {
          EXPECT_EQ(check.error_number, 205);
          EXPECT_GT(abs(*exact), exact_value(make_real6(false, 255, (std::uint64_t{1} << 40) - 1)));
        }

        // double: the same operation on the same values, correctly rounded (exp within the
        // unit of its library function).
        const double expected =
            mpfr_double(operation, werkstatt::to_double(a), werkstatt::to_double(b));
        if (operation == Operation::exponential && std::isfinite(expected)) {
          EXPECT_LE(std::fabs(check.in_double - expected),
                    std::fabs(std::nextafter(expected, INFINITY) - expected));
        } else if (std::isnan(expected)) {
          EXPECT_TRUE(std::isnan(check.in_double));
        } else {
          EXPECT_EQ(check.in_double, expected);
        }

        // Each error in units of Real6 at the exact result.
        if (exact && *exact != 0) {
          if (check.real6) {
            const auto ulps =
                werkstatt::error_in_ulps(werkstatt::exact_value(*check.real6), check.exact);
            ASSERT_TRUE(ulps);
            const mpq_class by_gmp = ulps_by_gmp(exact_value(*check.real6), *exact);
            if (check.exact_is_rounded) {
              EXPECT_LE(abs(to_mpq(*ulps) - by_gmp), mpq_class(1, 1000000));
            } else {
              EXPECT_EQ(to_mpq(*ulps), by_gmp);
              // Real6 rounds its four operations to nearest: within half a unit, short of
              // underflow to zero.
              if (operation != Operation::exponential && operation != Operation::square_root &&
                  !check.real6->is_zero()) {
                EXPECT_LE(abs(by_gmp), mpq_class(1, 2));
              }
            }
          }
          if (std::isfinite(check.in_double)) {
            const auto ulps =
                werkstatt::error_in_ulps(werkstatt::exact_value(check.in_double), check.exact);
            ASSERT_TRUE(ulps);
            EXPECT_LE(abs(to_mpq(*ulps) - ulps_by_gmp(to_mpq(check.in_double), *exact)),
                      check.exact_is_rounded ? mpq_class(1, 1000000) : mpq_class(0));
          }
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

}  // namespace
