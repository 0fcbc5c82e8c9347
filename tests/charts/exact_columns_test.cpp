// The exact columns of series.csv, cancellation.csv and series_terms.csv against references
// formed here on their own: the sums of the series as GMP fractions, term by term; e^x and
// log10 from MPFR at 200 bits; the terms of the direct sum by the program's own steps.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "charts/chart_files.hpp"
#include "exp_series/series_methods.hpp"
#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "support/mpfr_number.hpp"

namespace {

using numdemo::testing::CsvFile;
using numdemo::testing::from_hex;
using numdemo::testing::Mpfr;
using numdemo::testing::series_column;
using numdemo::testing::series_file;
using numdemo::testing::taylor_partial_sum;

double number(const std::string& field) {
  return std::strtod(field.c_str(), nullptr);
}

// x of a row as a fraction: the grid's x are halves.
mpq_class argument(const std::string& text) {
  mpq_class x(std::lround(2 * number(text)), 2);
  x.canonicalize();
  return x;
}

// The precision of every MPFR number here.
constexpr std::int64_t reference_bits = 200;

// q * e^-x at 200 bits.
void times_exp_of_minus(Mpfr& result, const mpq_class& q, const mpq_class& x) {
  Mpfr scale(reference_bits);
  const mpq_class minus_x = -x;
  mpfr_set_q(scale.get(), minus_x.get_mpq_t(), MPFR_RNDN);
  mpfr_exp(scale.get(), scale.get(), MPFR_RNDN);
  mpfr_set_q(result.get(), q.get_mpq_t(), MPFR_RNDN);
  mpfr_mul(result.get(), result.get(), scale.get(), MPFR_RNDN);
}

// |s - e^x| * 100 / e^x.
double deviation_percent(const mpq_class& s, const mpq_class& x) {
  Mpfr value(reference_bits);
  times_exp_of_minus(value, s, x);
  mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
  mpfr_abs(value.get(), value.get(), MPFR_RNDN);
  mpfr_mul_ui(value.get(), value.get(), 100, MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

// The stable method without rounding: halved while |y| > 1, summed, squared back.
mpq_class halved_and_squared(const mpq_class& x, long n) {
  mpq_class y = x;
  int halvings = 0;
  while (abs(y) > 1) {
    y /= 2;
    ++halvings;
  }
  mpq_class sum = taylor_partial_sum(y, n);
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

// The file's double against the reference: within two units of double, since the reference at
// 200 bits is itself far closer than one. Zero must be exactly zero.
::testing::AssertionResult near_reference(const std::string& field, double reference) {
  const double written = number(field);
  if (std::fabs(written - reference) <= 2 * DBL_EPSILON * std::fabs(reference)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << field << " against " << reference;
}

TEST(ChartExactColumns, TrueErrorsAreTheDistanceOfEachValueToTheExactExponential) {
  const CsvFile& csv = series_file();
  const std::size_t x = series_column("x");
  const std::size_t hex = series_column("real6_hex");
  const std::size_t value = series_column("double");
  const std::size_t real6_true = series_column("real6_true_rel_error_percent");
  const std::size_t double_true = series_column("double_true_rel_error_percent");
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const mpq_class real6 = numdemo::testing::exact_value(from_hex(row[hex]));
    const mpq_class in_double(number(row[value]));
    EXPECT_TRUE(near_reference(row[real6_true], deviation_percent(real6, argument(row[x]))))
        << csv.lines[i];
    EXPECT_TRUE(near_reference(row[double_true], deviation_percent(in_double, argument(row[x]))))
        << csv.lines[i];
  }
}

TEST(ChartExactColumns, CutoffErrorsAreEachMethodSummedInFractionsWithItsTermCount) {
  const CsvFile& csv = series_file();
  const std::size_t method = series_column("method");
  const std::size_t x = series_column("x");
  const std::size_t terms = series_column("terms");
  const std::size_t double_terms = series_column("double_terms");
  const std::size_t real6_cutoff = series_column("real6_cutoff_rel_error_percent");
  const std::size_t double_cutoff = series_column("double_cutoff_rel_error_percent");
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const mpq_class a = argument(row[x]);
    auto sum = [&](const std::string& count) {
      const long n = std::stol(count);
      return row[method] == "stable" ? halved_and_squared(a, n) : taylor_partial_sum(a, n);
    };
    EXPECT_TRUE(near_reference(row[real6_cutoff], deviation_percent(sum(row[terms]), a)))
        << csv.lines[i];
    EXPECT_TRUE(near_reference(row[double_cutoff], deviation_percent(sum(row[double_terms]), a)))
        << csv.lines[i];
  }
}

// The double methods by their plain recurrences, counting the terms as the table does: the
// index of the last term added.
long direct_terms(double x) {
  double term = 1;
  long k = 0;
  do {
    ++k;
    term = term * x / static_cast<double>(k);
  } while (std::fabs(term) > 1e-6);
  return k;
}

long halved_terms(double x) {
  while (std::fabs(x) > 1) x /= 2;
  double sum = 1;
  double term = 1;
  double previous = 0;
  long k = 0;
  while (sum != previous) {
    ++k;
    previous = sum;
    term = term * x / static_cast<double>(k);
    sum += term;
  }
  return k;
}

TEST(ChartExactColumns, DoubleTermsAreTheTermCountsOfTheDoubleMethods) {
  const CsvFile& csv = series_file();
  const std::size_t method = series_column("method");
  const std::size_t x = series_column("x");
  const std::size_t double_terms = series_column("double_terms");
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const double a = number(row[x]);
    const long expected = row[method] == "stable" ? halved_terms(a) : direct_terms(a);
    EXPECT_EQ(std::stol(row[double_terms]), expected) << csv.lines[i];
  }
}

TEST(ChartCancellation, LargestTermExponentialAndDigitsLostAreExact) {
  const CsvFile& csv = numdemo::testing::cancellation_file();
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const mpq_class x = argument(row[0]);
    // The largest |x^k / k!| over every k up to far past the peak.
    mpq_class term = 1;
    mpq_class largest = 1;
    for (long k = 1; k <= 200; ++k) {
      term = term * abs(x) / k;
      if (term > largest) largest = term;
    }
    EXPECT_TRUE(near_reference(row[1], largest.get_d())) << csv.lines[i];
    Mpfr value(reference_bits);
    times_exp_of_minus(value, mpq_class(1), -x);
    EXPECT_TRUE(near_reference(row[2], mpfr_get_d(value.get(), MPFR_RNDN))) << csv.lines[i];
    // log10(largest / e^x) for x < 0; for x >= 0 every term is positive and nothing is lost,
    // though the ratio is below 1 there.
    if (x >= 0) {
      EXPECT_EQ(row[3], "0") << csv.lines[i];
      continue;
    }
    times_exp_of_minus(value, largest, x);
    mpfr_log10(value.get(), value.get(), MPFR_RNDN);
    EXPECT_TRUE(near_reference(row[3], mpfr_get_d(value.get(), MPFR_RNDN))) << csv.lines[i];
    EXPECT_GT(number(row[3]), 0) << csv.lines[i];
  }
}

// Every row of series_terms.csv: the exact term and the exact partial sum, and each type's term
// and partial sum one step of the program's own from the row before (the term times x over k,
// then the sum plus the term); the last row of each x is what exp_series_unstable gives, with
// its term count, and its exact sum is the cut-off the series.csv row states.
TEST(ChartSeriesTerms, EveryTermIsTheProgramsStepFromTheOneBefore) {
  const CsvFile& csv = numdemo::testing::series_terms_file();
  ASSERT_FALSE(csv.rows.empty());
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const long k = std::stol(row[1]);
    const mpq_class x = argument(row[0]);
    mpq_class exact = 1;
    for (long j = 1; j <= k; ++j) exact = exact * x / j;
    EXPECT_TRUE(near_reference(row[2], exact.get_d())) << csv.lines[i];
    EXPECT_TRUE(near_reference(row[7], taylor_partial_sum(x, k).get_d())) << csv.lines[i];

    const numdemo::Real6 x_real6 = numdemo::parse_real(row[0]).value;
    const double x_double = number(row[0]);
    if (k == 0) {
      EXPECT_EQ(row[3], "810000000000") << "1 in Real6";
      EXPECT_EQ(row[4], "810000000000");
      EXPECT_EQ(row[5], "1");
      EXPECT_EQ(row[6], "1");
    } else {
      const auto& before = csv.rows[i - 1];
      ASSERT_EQ(before[0], row[0]);
      const numdemo::Real6 term = exp_series::generic::next_term(from_hex(before[3]), x_real6,
                                                                 static_cast<std::int16_t>(k));
      EXPECT_EQ(row[3], numdemo::testing::hex(term)) << csv.lines[i];
      EXPECT_EQ(row[4], numdemo::testing::hex(from_hex(before[4]) + term)) << csv.lines[i];
      const double double_term = number(before[5]) * x_double / static_cast<double>(k);
      EXPECT_EQ(number(row[5]), double_term) << csv.lines[i];
      EXPECT_EQ(number(row[6]), number(before[6]) + double_term) << csv.lines[i];
    }
    if (i + 1 == csv.rows.size() || csv.rows[i + 1][0] != row[0]) {
      const exp_series::SeriesResult result = exp_series::exp_series_unstable(x_real6);
      EXPECT_EQ(row[4], numdemo::testing::hex(result.value)) << "x = " << row[0];
      EXPECT_EQ(k, result.term_count) << "x = " << row[0];
      EXPECT_EQ(k, direct_terms(x_double)) << "x = " << row[0];
      for (const auto& series_row : series_file().rows) {
        if (series_row[0] != "unstable" || series_row[1] != row[0]) continue;
        EXPECT_TRUE(near_reference(series_row[series_column("real6_cutoff_rel_error_percent")],
                                   deviation_percent(mpq_class(number(row[7])), x)))
            << "x = " << row[0];
      }
    }
  }
}

}  // namespace
