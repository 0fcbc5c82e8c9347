// The double columns against values formed independently here: the textbook sums in long
// double, the series by their plain recurrences, and every error column against pi, e and e^x
// from MPFR at 256 bits.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_files.hpp"
#include "integration/quadrature_rules.hpp"
#include "support/exact_reference.hpp"
#include "support/mpfr_number.hpp"

namespace {

using numdemo::testing::CsvFile;
using numdemo::testing::from_hex;
using numdemo::testing::Mpfr;
using numdemo::testing::quadrature_column;
using numdemo::testing::quadrature_file;
using numdemo::testing::series_column;
using numdemo::testing::series_file;

double number(const std::string& field) {
  return std::strtod(field.c_str(), nullptr);
}

// The row of the file whose first three fields are these; fails the test when there is none.
const std::vector<std::string>* find_row(const CsvFile& csv, const std::string& a,
                                         const std::string& b, const std::string& c = "") {
  for (const auto& row : csv.rows) {
    if (row[0] == a && row[1] == b && (c.empty() || row[2] == c)) return &row;
  }
  ADD_FAILURE() << "no row " << a << "," << b << "," << c;
  return nullptr;
}

// The precision of every MPFR number here.
constexpr std::int64_t reference_bits = 256;

// |value - c| for c = pi or e, at 256 bits, rounded to double.
double error_against(const char* integrand, double value) {
  Mpfr c(reference_bits);
  if (std::string(integrand) == "f") {
    mpfr_const_pi(c.get(), MPFR_RNDN);
  } else {
    mpfr_set_ui(c.get(), 1, MPFR_RNDN);
    mpfr_exp(c.get(), c.get(), MPFR_RNDN);
  }
  Mpfr d(reference_bits);
  mpfr_set_d(d.get(), value, MPFR_RNDN);
  mpfr_sub(d.get(), d.get(), c.get(), MPFR_RNDN);
  mpfr_abs(d.get(), d.get(), MPFR_RNDN);
  return mpfr_get_d(d.get(), MPFR_RNDN);
}

// |e^x - value| * 100 / e^x at 256 bits, rounded to double.
double relative_error_percent(double x, double value) {
  Mpfr e(reference_bits);
  mpfr_set_d(e.get(), x, MPFR_RNDN);
  mpfr_exp(e.get(), e.get(), MPFR_RNDN);
  Mpfr d(reference_bits);
  mpfr_set_d(d.get(), value, MPFR_RNDN);
  mpfr_sub(d.get(), e.get(), d.get(), MPFR_RNDN);
  mpfr_abs(d.get(), d.get(), MPFR_RNDN);
  mpfr_mul_ui(d.get(), d.get(), 100, MPFR_RNDN);
  mpfr_div(d.get(), d.get(), e.get(), MPFR_RNDN);
  return mpfr_get_d(d.get(), MPFR_RNDN);
}

long double f(long double x) {
  return 4.0L * std::sqrt(1.0L - x * x);
}
long double g(long double x) {
  return std::exp(x) + 1.0L;
}

// The composite rules as the textbook writes them, in long double, at the points that double
// gives: i * h with h = 1.0 / n, both rounded to double. (The last point of the rectangle rule is
// then 1 - 2^-53 for some n, which shows in the sum as f's steep fall near 1.) None for a rule
// this test does not know.
std::optional<long double> textbook_sum(std::string_view rule, long double (*h_of)(long double),
                                        int n) {
  const double h = 1.0 / n;
  auto point = [h](int i) { return static_cast<long double>(i * h); };
  long double sum = 0;
  if (rule == "trapezoid") {
    for (int i = 1; i < n; ++i) sum += h_of(point(i));
    return h * (h_of(0) / 2 + sum + h_of(1) / 2);
  }
  if (rule == "simpson") {
    for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * h_of(point(i));
    return h / 3 * (h_of(0) + sum + h_of(1));
  }
  if (rule == "maclaurin") {
    for (int i = 1; i < n; i += 2) sum += h_of(point(i));
    return 2 * h * sum;
  }
  if (rule == "rectangle") {
    for (int i = 1; i <= n; ++i) sum += h_of(point(i));
    return h * sum;
  }
  return std::nullopt;
}

TEST(ChartDoubleColumns, QuadratureIsTheTextbookSumWithinRounding) {
  // A few counts from the small to the largest, one of them from the log-spaced part.
  int near_1000 = 0;
  for (const auto& row : quadrature_file().rows) {
    const int n = std::stoi(row[quadrature_column("n")]);
    if (n <= 1000 && n > near_1000) near_1000 = n;
  }
  for (const integration::RuleFacts& facts : integration::quadrature_rules) {
    const std::string rule(facts.name);
    ASSERT_TRUE(textbook_sum(rule, f, 2)) << rule << " has no textbook sum in this test";
    for (const char* integrand : {"f", "g"}) {
      for (int n : {2, 10, 64, near_1000, 32766}) {
        const std::string count = std::to_string(n);
        const auto* row = find_row(quadrature_file(), rule, integrand, count);
        ASSERT_NE(row, nullptr);
        const double value = number((*row)[quadrature_column("double")]);
        const long double expected = *textbook_sum(rule, std::string(integrand) == "f" ? f : g, n);
        // Each of the n summands and the sum itself may lose a few units of double.
        const long double tolerance = 8.0L * n * DBL_EPSILON * std::fabs(expected);
        EXPECT_LE(std::fabs(value - expected), tolerance)
            << rule << " " << integrand << " n = " << n << ": " << value;
      }
    }
  }
}

TEST(ChartDoubleColumns, QuadratureErrorsAreTheDistanceToPiAndE) {
  const CsvFile& csv = quadrature_file();
  const std::size_t integrand = quadrature_column("integrand");
  const std::size_t hex = quadrature_column("real6_hex");
  const std::size_t value = quadrature_column("double");
  const std::size_t real6_error = quadrature_column("real6_error");
  const std::size_t double_error = quadrature_column("double_error");
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const char* which = row[integrand] == "f" ? "f" : "g";
    // The Real6 value as a double is exact: 40 significant bits.
    const double real6 = mpq_class(numdemo::testing::exact_value(from_hex(row[hex]))).get_d();
    const double expected_real6 = error_against(which, real6);
    const double expected_double = error_against(which, number(row[value]));
    EXPECT_NEAR(number(row[real6_error]), expected_real6, 4 * DBL_EPSILON * expected_real6)
        << csv.lines[i];
    EXPECT_NEAR(number(row[double_error]), expected_double, 4 * DBL_EPSILON * expected_double)
        << csv.lines[i];
  }
}

// The direct sum, term by term, in the type T.
template <typename T>
T direct_sum(T x) {
  T sum = 1;
  T term = 1;
  int k = 0;
  do {
    ++k;
    term = term * x / k;
    sum += term;
  } while (std::fabs(term) > static_cast<T>(1e-6));
  return sum;
}

// Halving into [-1, 1], the sum until it no longer changes, and the squarings, in long double.
long double halved_sum(long double x) {
  int halvings = 0;
  while (std::fabs(x) > 1) {
    x /= 2;
    ++halvings;
  }
  long double sum = 1;
  long double term = 1;
  long double previous = 0;
  for (int k = 1; sum != previous; ++k) {
    previous = sum;
    term = term * x / k;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

TEST(ChartDoubleColumns, SeriesIsTheSameSumFormedHere) {
  const CsvFile& csv = series_file();
  const std::size_t value = series_column("double");
  // Without cancellation the direct sum in long double is close to the double one.
  for (const char* x : {"0", "1", "10", "50", "80"}) {
    const auto* row = find_row(csv, "unstable", x);
    ASSERT_NE(row, nullptr);
    const long double expected = direct_sum<long double>(std::strtold(x, nullptr));
    EXPECT_LE(std::fabs(number((*row)[value]) - expected), 256 * DBL_EPSILON * expected)
        << "x = " << x;
  }
  // With cancellation the rounding decides everything: the double sum formed here, step for
  // step, gives the very same bits.
  for (const char* x : {"-20", "-35.5", "-50"}) {
    const auto* row = find_row(csv, "unstable", x);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(number((*row)[value]), direct_sum<double>(std::strtod(x, nullptr))) << "x = " << x;
  }
  // The stable method loses about one unit per squaring.
  for (const char* x : {"-50", "-10.5", "-1", "0.5", "33", "80"}) {
    const auto* row = find_row(csv, "stable", x);
    ASSERT_NE(row, nullptr);
    const long double expected = halved_sum(std::strtold(x, nullptr));
    EXPECT_LE(std::fabs(number((*row)[value]) - expected), 512 * DBL_EPSILON * expected)
        << "x = " << x;
  }
}

TEST(ChartDoubleColumns, SeriesErrorIsTheDistanceToTheExponential) {
  const CsvFile& csv = series_file();
  const std::size_t x = series_column("x");
  const std::size_t value = series_column("double");
  const std::size_t error = series_column("double_rel_error_percent");
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    const double argument = number(row[x]);
    const double v = number(row[value]);
    const double expected = relative_error_percent(argument, v);
    // The file's error is taken against the C library's exp, within a unit of e^x; that unit
    // shows in the error in proportion to the value.
    const double ratio = std::fabs(v / std::exp(argument));
    const double tolerance = 100 * (ratio + 1) * 2 * DBL_EPSILON + 4 * DBL_EPSILON * expected;
    EXPECT_NEAR(number(row[error]), expected, tolerance) << csv.lines[i];
  }
}

}  // namespace
