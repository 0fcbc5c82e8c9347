// quadrature.csv's split of the errors and crossover.csv against what they are defined to be:
// the rule without rounding at 256 bits written out here by name
// (support/rules_at_high_precision.hpp), its distance to pi or e, each sum's distance to it;
// the split adding up to the errors of the older columns; and the crossovers read from the
// columns as their definitions say, with the figures an independent check found.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "charts/chart_files.hpp"
#include "integration/quadrature_rules.hpp"
#include "support/exact_reference.hpp"
#include "support/mpfr_number.hpp"
#include "support/rules_at_high_precision.hpp"

namespace {

using integration::Integrand;
using numdemo::testing::column;
using numdemo::testing::crossover_file;
using numdemo::testing::CsvFile;
using numdemo::testing::from_hex;
using numdemo::testing::Mpfr;
using numdemo::testing::quadrature_column;
using numdemo::testing::quadrature_file;

double number(const std::string& field) {
  return std::strtod(field.c_str(), nullptr);
}

// The double nearest q.
double nearest(const mpq_class& q) {
  Mpfr value(53);
  mpfr_set_q(value.get(), q.get_mpq_t(), MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

mpq_class exactly(double value) {
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), value);
  return q;
}

mpq_class integral(Integrand integrand) {
  Mpfr value(numdemo::testing::rule_bits);
  if (integrand == Integrand::f) {
    mpfr_const_pi(value.get(), MPFR_RNDN);
  } else {
    mpfr_set_ui(value.get(), 1, MPFR_RNDN);
    mpfr_exp(value.get(), value.get(), MPFR_RNDN);
  }
  return value.exact();
}

// Every n up to 10, n = 64, every seventh further row and the last, 32766: each at 256 bits in
// every rule and integrand. The split is the rule without rounding's distance to pi or e and
// each sum's distance to it, rounded once; at 256 bits the double nearest each differs from the
// tool's only where an exact value lies within 2^-200 of the middle between two doubles.
TEST(ChartRuleSplit, IsTheRuleWithoutRoundingAt256Bits) {
  const CsvFile& csv = quadrature_file();
  const std::size_t method = quadrature_column("method_error");
  const std::size_t real6 = quadrature_column("real6_rounding_error");
  const std::size_t in_double = quadrature_column("double_rounding_error");
  std::map<std::string, std::size_t> checked;
  for (std::size_t r = 0; r < csv.rows.size(); ++r) {
    const std::vector<std::string>& row = csv.rows[r];
    const long n = std::stol(row[2]);
    const bool last = r + 1 == csv.rows.size() || csv.rows[r + 1][1] != row[1];
    if (!(n <= 10 || n == 64 || r % 7 == 0 || last)) continue;
    SCOPED_TRACE(csv.lines[r]);
    const Integrand integrand = row[1] == "f" ? Integrand::f : Integrand::g;
    const std::optional<mpq_class> rule =
        numdemo::testing::rule_at_high_precision(row[0], integrand, static_cast<std::int32_t>(n));
    ASSERT_TRUE(rule) << row[0] << " has no formula at 256 bits in support/";
    const mpq_class sum_real6 = numdemo::testing::exact_value(from_hex(row[3]));
    EXPECT_EQ(number(row[method]), nearest(*rule - integral(integrand)));
    EXPECT_EQ(number(row[real6]), nearest(sum_real6 - *rule));
    EXPECT_EQ(number(row[in_double]), nearest(exactly(number(row[5])) - *rule));
    ++checked[row[0] + " " + row[1]];
  }
  EXPECT_EQ(checked.size(), 2 * integration::quadrature_rules.size());
}

// The method's part and the rounding's add up to the sum's distance to pi or e in the older
// columns, each of the three rounded once: within a few units of the last place of the largest.
TEST(ChartRuleSplit, AddsUpToTheErrorOfEachSum) {
  const CsvFile& csv = quadrature_file();
  const std::size_t method = quadrature_column("method_error");
  for (const auto& [error, rounding] : {std::pair{"real6_error", "real6_rounding_error"},
                                        {"double_error", "double_rounding_error"}}) {
    const std::size_t total = quadrature_column(error);
    const std::size_t part = quadrature_column(rounding);
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
      const double m = number(csv.rows[r][method]);
      const double d = number(csv.rows[r][part]);
      const double e = number(csv.rows[r][total]);
      const double scale = std::max({std::fabs(m), std::fabs(d), e});
      EXPECT_LE(std::fabs(std::fabs(m + d) - e), 4 * scale * 0x1p-53)
          << error << " in " << csv.lines[r];
    }
  }
}

// One rule, integrand and type on the grid, n rising: the method's error and the rounding's.
struct Errors {
  std::vector<long> n;
  std::vector<double> method;
  std::vector<double> rounding;
};

Errors errors_of(const std::string& rule, const std::string& integrand, const std::string& type) {
  const std::size_t method = quadrature_column("method_error");
  const std::size_t rounding = quadrature_column(type + "_rounding_error");
  Errors errors;
  for (const auto& row : quadrature_file().rows) {
    if (row[0] != rule || row[1] != integrand) continue;
    errors.n.push_back(std::stol(row[2]));
    errors.method.push_back(number(row[method]));
    errors.rounding.push_back(number(row[rounding]));
  }
  return errors;
}

// measured_n as defined, the plain way: the smallest n such that at it and at every larger n
// the rounding error is the larger. predicted_n: the law C·n^-p through the method error at
// n = 64, met by the median rounding error.
TEST(ChartCrossover, IsWhereTheColumnsSayAndWhereTheLawMeetsTheMedian) {
  const CsvFile& csv = crossover_file();
  std::map<std::string, double> orders;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    orders[std::string(rule.name) + " f"] =
        static_cast<double>(rule.order_f.numerator) / rule.order_f.denominator;
    orders[std::string(rule.name) + " g"] =
        static_cast<double>(rule.order_g.numerator) / rule.order_g.denominator;
  }
  const std::size_t measured = column(csv, "measured_n");
  const std::size_t predicted = column(csv, "predicted_n");
  for (std::size_t r = 0; r < csv.rows.size(); ++r) {
    const std::vector<std::string>& row = csv.rows[r];
    SCOPED_TRACE(csv.lines[r]);
    const Errors errors = errors_of(row[0], row[1], row[2]);
    const auto above = [&](std::size_t i) {
      return std::fabs(errors.rounding[i]) > std::fabs(errors.method[i]);
    };
    std::string expected;
    for (std::size_t i = 0; i < errors.n.size() && expected.empty(); ++i) {
      bool from_here = true;
      for (std::size_t j = i; j < errors.n.size(); ++j) from_here = from_here && above(j);
      if (from_here) expected = std::to_string(errors.n[i]);
    }
    EXPECT_EQ(row[measured], expected);

    const double order = orders.at(row[0] + " " + row[1]);
    const auto at_64 = std::find(errors.n.begin(), errors.n.end(), 64L);
    ASSERT_NE(at_64, errors.n.end());
    const double law =
        std::fabs(errors.method[static_cast<std::size_t>(at_64 - errors.n.begin())]) *
        std::pow(64.0, order);
    std::vector<double> sorted;
    for (double e : errors.rounding) sorted.push_back(std::fabs(e));
    std::sort(sorted.begin(), sorted.end());
    const std::size_t half = sorted.size() / 2;
    const double median =
        sorted.size() % 2 != 0 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
    EXPECT_EQ(number(row[predicted]), std::round(std::pow(law / median, 1 / order)));
  }
}

// What an analyst found with the errors separated by hand: Simpson's rule for g in Real6 first
// has the larger rounding error at n = 210 and keeps it from 390, in double from 1640 and 2106;
// the trapezoid rule's rounding never overtakes its method error, at most 0.75 of it in Real6.
TEST(ChartCrossover, SimpsonForGTakesOverWhereTheSeparatedErrorsSay) {
  std::map<std::string, std::string> measured;
  for (const auto& row : crossover_file().rows)
    measured[row[0] + " " + row[1] + " " + row[2]] = row[3];
  EXPECT_EQ(measured.at("simpson g real6"), "390");
  EXPECT_EQ(measured.at("simpson g double"), "2106");
  EXPECT_EQ(measured.at("trapezoid g real6"), "");
  EXPECT_EQ(measured.at("trapezoid g double"), "");

  const Errors simpson = errors_of("simpson", "g", "real6");
  for (std::size_t i = 0; i < simpson.n.size(); ++i) {
    if (std::fabs(simpson.rounding[i]) > std::fabs(simpson.method[i])) {
      EXPECT_EQ(simpson.n[i], 210);
      break;
    }
  }
  const Errors trapezoid = errors_of("trapezoid", "g", "real6");
  double largest = 0;
  for (std::size_t i = 0; i < trapezoid.n.size(); ++i) {
    largest = std::max(largest, std::fabs(trapezoid.rounding[i] / trapezoid.method[i]));
  }
  EXPECT_NEAR(largest, 0.75, 0.005);
}

}  // namespace
