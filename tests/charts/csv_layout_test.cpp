// The layout of the five CSV files: the header rows, the form of every field, and which n, x and
// k the rows cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "charts/chart_files.hpp"
#include "integration/quadrature_rules.hpp"

namespace {

using numdemo::testing::CsvFile;
using numdemo::testing::quadrature_file;
using numdemo::testing::series_file;

// A double field: 17 significant digits, so that printing the parsed value again gives the
// same text.
::testing::AssertionResult is_double_text(const std::string& field) {
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  // For an empty field strtod stops at once on the terminating zero, so the check of end alone
  // would let it through as 0; hence the separate test. Any character left after the number, a
  // space included, fails here too.
  if (field.empty() || *end != '\0') return ::testing::AssertionFailure() << "not a number";
  // strtod also reads "inf" and "nan", and printing such a value can give the same text again, so
  // the comparison below would not catch them.
  if (!std::isfinite(value)) return ::testing::AssertionFailure() << "not finite";
  char again[32];
  // %g drops trailing zeros, so the shortest allowed text is not always 17 digits long: 0.5 must
  // be written "0.5", neither "0.50" nor "5e-1", while 0.1 must be written "0.10000000000000001".
  // The longest result, a sign, 17 digits, the point and a three-digit exponent, fits the buffer.
  std::snprintf(again, sizeof again, "%.17g", value);
  if (field != again) return ::testing::AssertionFailure() << "written as " << again;
  return ::testing::AssertionSuccess();
}

// One expected column, listed in file order. is_double picks the check: when it is set, form is
// ignored and is_double_text decides; the name serves only the failure message.
struct ColumnForm {
  std::string name;
  std::regex form;  // empty pattern: a double of 17 significant digits
  bool is_double;
};

// Checks each field of each row by its position. An ASSERT that fails here returns from this
// function only, not from the test that called it.
void expect_columns(const CsvFile& csv, const std::vector<ColumnForm>& columns) {
  // Without this a file with no rows would pass, since the loops would have nothing to check.
  ASSERT_FALSE(csv.rows.empty());
  for (std::size_t r = 0; r < csv.rows.size(); ++r) {
    const std::vector<std::string>& row = csv.rows[r];
    // The row must have exactly the listed number of fields before row[c] is read below.
    ASSERT_EQ(row.size(), columns.size()) << csv.lines[r];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].is_double) {
        EXPECT_TRUE(is_double_text(row[c])) << columns[c].name << " in " << csv.lines[r];
      } else {
        // regex_match has to cover the whole field, so the patterns need no anchors: "[fg]" takes
        // "f" but not "fg".
        EXPECT_TRUE(std::regex_match(row[c], columns[c].form))
            << columns[c].name << " in " << csv.lines[r];
      }
    }
  }
}

TEST(ChartCsv, QuadratureHeaderAndFieldForms) {
  const CsvFile& csv = quadrature_file();
  EXPECT_EQ(csv.header,
            "rule,integrand,n,real6_hex,real6_text,double,real6_error,double_error,method_error,"
            "real6_rounding_error,double_rounding_error");
  // real6_text is in fixed form here, one digit, the point and nine digits, with neither sign nor
  // exponent. The pattern for n rules out 0 and leading zeros.
  expect_columns(csv, {
                          {"rule", std::regex("[a-z_0-9]+"), false},
                          {"integrand", std::regex("[fg]"), false},
                          {"n", std::regex("[1-9][0-9]*"), false},
                          {"real6_hex", std::regex("[0-9A-F]{12}"), false},
                          {"real6_text", std::regex("[0-9]\\.[0-9]{9}"), false},
                          {"double", std::regex(), true},
                          {"real6_error", std::regex(), true},
                          {"double_error", std::regex(), true},
                          {"method_error", std::regex(), true},
                          {"real6_rounding_error", std::regex(), true},
                          {"double_rounding_error", std::regex(), true},
                      });
}

// One row for each rule of the programs' list, integrand and number type, in that order.
TEST(ChartCsv, CrossoverHasARowForEveryRuleIntegrandAndType) {
  const CsvFile& csv = numdemo::testing::crossover_file();
  EXPECT_EQ(csv.header, "rule,integrand,type,measured_n,predicted_n");
  // measured_n is the one field that may be empty; predicted_n must hold a positive integer in
  // every row.
  expect_columns(csv, {
                          {"rule", std::regex("[a-z_0-9]+"), false},
                          {"integrand", std::regex("[fg]"), false},
                          {"type", std::regex("real6|double"), false},
                          {"measured_n", std::regex("([1-9][0-9]*)?"), false},
                          {"predicted_n", std::regex("[1-9][0-9]*"), false},
                      });
  // The full list of expected keys is built and compared as a whole, so a missing, repeated or
  // misplaced row fails as well as a wrong one.
  std::vector<std::string> expected;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    for (const char* integrand : {"f", "g"}) {
      for (const char* type : {"real6", "double"}) {
        expected.push_back(std::string(rule.name) + "," + integrand + "," + type);
      }
    }
  }
  std::vector<std::string> seen;
  for (const auto& row : csv.rows) seen.push_back(row[0] + "," + row[1] + "," + row[2]);
  EXPECT_EQ(seen, expected);
}

TEST(ChartCsv, SeriesHeaderAndFieldForms) {
  const CsvFile& csv = series_file();
  // The columns of the program and its double instance first, as they were; the exact
  // references after them.
  EXPECT_EQ(csv.header,
            "method,x,real6_hex,real6_text,terms,real6_rel_error_percent,double,"
            "double_rel_error_percent,double_terms,real6_true_rel_error_percent,"
            "double_true_rel_error_percent,real6_cutoff_rel_error_percent,"
            "double_cutoff_rel_error_percent");
  // The pattern for x takes whole and half values in one spelling only: "-0.5" and "80" pass,
  // "80.0" and "05" do not. Unlike in the quadrature file, real6_text carries an exponent and may
  // carry a sign.
  expect_columns(
      csv, {
               {"method", std::regex("stable|unstable"), false},
               {"x", std::regex("-?(0|[1-9][0-9]*)(\\.5)?"), false},
               {"real6_hex", std::regex("[0-9A-F]{12}"), false},
               {"real6_text", std::regex("-?[0-9]\\.[0-9]{7}E[+-][0-9]{2}"), false},
               {"terms", std::regex("[1-9][0-9]*"), false},
               {"real6_rel_error_percent", std::regex("[0-9]\\.[0-9]{2}E[+-][0-9]{2}"), false},
               {"double", std::regex(), true},
               {"double_rel_error_percent", std::regex(), true},
               {"double_terms", std::regex("[1-9][0-9]*"), false},
               {"real6_true_rel_error_percent", std::regex(), true},
               {"double_true_rel_error_percent", std::regex(), true},
               {"real6_cutoff_rel_error_percent", std::regex(), true},
               {"double_cutoff_rel_error_percent", std::regex(), true},
           });
}

TEST(ChartCsv, CancellationHeaderFieldFormsAndTheSeriesGrid) {
  const CsvFile& csv = numdemo::testing::cancellation_file();
  EXPECT_EQ(csv.header, "x,max_term,exp_x,digits_lost");
  expect_columns(csv, {
                          {"x", std::regex("-?(0|[1-9][0-9]*)(\\.5)?"), false},
                          {"max_term", std::regex(), true},
                          {"exp_x", std::regex(), true},
                          {"digits_lost", std::regex(), true},
                      });
  // The same x, in the same order, as the rows of each method in series.csv.
  std::vector<std::string> series_x;
  for (const auto& row : series_file().rows) {
    // series.csv lists its x once per method, so one method is picked to get each x a single time.
    // The comparison below is of texts, not of numbers.
    if (row[0] == "unstable") series_x.push_back(row[1]);
  }
  std::vector<std::string> x;
  for (const auto& row : csv.rows) x.push_back(row[0]);
  EXPECT_EQ(x, series_x);
}

TEST(ChartCsv, SeriesTermsHaveARowForEveryTermOfBothTypes) {
  const CsvFile& csv = numdemo::testing::series_terms_file();
  EXPECT_EQ(csv.header,
            "x,k,term_exact,real6_term_hex,real6_sum_hex,double_term,double_sum,exact_sum");
  const std::regex hex("[0-9A-F]{12}");
  // x -> the term counts of the direct sum in series.csv, Real6 and double.
  std::map<std::string, std::pair<long, long>> counts;
  for (const auto& row : series_file().rows) {
    if (row[0] == "unstable" && (row[1] == "-20" || row[1] == "-50")) {
      // Fields 4 and 8 are terms and double_terms in the header of series.csv.
      counts[row[1]] = {std::stol(row[4]), std::stol(row[8])};
    }
  }
  ASSERT_EQ(counts.size(), 2U);
  std::map<std::string, long> next_k;
  std::vector<std::string> order;
  for (std::size_t r = 0; r < csv.rows.size(); ++r) {
    const std::vector<std::string>& row = csv.rows[r];
    ASSERT_EQ(row.size(), 8U) << csv.lines[r];
    // An x outside the two collected above ends the test here, so the lookups in counts below
    // always find an entry and never add one.
    ASSERT_EQ(counts.count(row[0]), 1U) << csv.lines[r];
    // This must come before the increment below, which creates the entry that marks an x as seen.
    if (next_k.count(row[0]) == 0) order.push_back(row[0]);
    // A new entry starts at 0, so the rows of each x must be numbered 0, 1, 2 and so on without a
    // gap.
    const long k = next_k[row[0]]++;
    EXPECT_EQ(row[1], std::to_string(k)) << csv.lines[r];
    EXPECT_TRUE(is_double_text(row[2])) << csv.lines[r];
    EXPECT_TRUE(is_double_text(row[7])) << csv.lines[r];
    // A type's fields are there up to its term count and empty beyond it.
    const bool real6 = k <= counts[row[0]].first;
    // The comparison includes the count itself, because k = 0 is the leading term and the count is
    // the k of the last term present. With counts 5 and 7, the rows k = 6 and k = 7 have empty
    // Real6 fields and filled double fields.
    const bool in_double = k <= counts[row[0]].second;
    for (std::size_t c : {3U, 4U}) {
      EXPECT_TRUE(real6 ? std::regex_match(row[c], hex) : row[c].empty()) << csv.lines[r];
    }
    for (std::size_t c : {5U, 6U}) {
      EXPECT_TRUE(in_double ? is_double_text(row[c]) : row[c].empty()) << csv.lines[r];
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"-20", "-50"}));
  for (const auto& [x, count] : counts) {
    // next_k is one past the last k, which is the number of rows. Counts 5 and 7 give k from 0 to
    // 7, so 8 rows.
    EXPECT_EQ(next_k[x], std::max(count.first, count.second) + 1) << "rows for x = " << x;
  }
}

TEST(ChartCsv, QuadratureCoversEveryEvenNTo64ThenLogSpacedTo32766) {
  const CsvFile& csv = quadrature_file();
  std::map<std::pair<std::string, std::string>, std::vector<long>> counts;
  std::vector<std::string> rules;
  for (const auto& row : csv.rows) {
    // The n of each pair of rule and integrand are kept in file order, which the checks on rising
    // steps below rely on.
    counts[{row[0], row[1]}].push_back(std::stol(row[2]));
    // A name is added only when it differs from the row before, so a rule whose rows are split
    // into two blocks appears twice and fails the comparison with the list.
    if (rules.empty() || rules.back() != row[0]) rules.push_back(row[0]);
  }
  // Rule by rule in the order of the programs' list, each with both integrands.
  std::vector<std::string> listed;
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    listed.emplace_back(rule.name);
  }
  EXPECT_EQ(rules, listed);
  ASSERT_EQ(counts.size(), 2 * listed.size());

  // Any entry could serve as the reference, since the next line requires all of them to be equal;
  // the later checks then need only this one.
  const std::vector<long>& n = counts.begin()->second;
  for (const auto& [key, other] : counts) EXPECT_EQ(other, n) << key.first << " " << key.second;
  // The 32 are the even n from 2 to 64. The bounds are fatal because the code below reads n[0] to
  // n[31] and divides by n.size() - 32, which must be above zero.
  ASSERT_GE(n.size(), 32U + 90U);
  ASSERT_LE(n.size(), 32U + 110U);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(n[i], static_cast<long>(2 * (i + 1)));
  EXPECT_EQ(n.back(), 32766);
  // Beyond 64: even and rising, each step about the same factor in n.
  const double mean_ratio = std::pow(32766.0 / 64.0, 1.0 / static_cast<double>(n.size() - 32));
  // Starting at 32 makes the first ratio the step from 64 into the spaced part. With 100 steps the
  // mean ratio is about 1.064.
  for (std::size_t i = 32; i < n.size(); ++i) {
    EXPECT_EQ(n[i] % 2, 0) << n[i];
    const double ratio = static_cast<double>(n[i]) / static_cast<double>(n[i - 1]);
    EXPECT_GT(ratio, 1.0) << n[i];
    // The margin leaves room for n being even integers: from 64 at ratio 1.064, the steps 68 and
    // 72 have ratios 1.0625 and about 1.059. The effect of such rounding shrinks as n grows.
    EXPECT_NEAR(ratio, mean_ratio, 0.03) << n[i - 1] << " to " << n[i];
  }
}

TEST(ChartCsv, SeriesCoversMinus50To80InHalvesWithTheTableExamples) {
  const CsvFile& csv = series_file();
  std::map<std::string, std::vector<std::string>> arguments;
  for (const auto& row : csv.rows) arguments[row[0]].push_back(row[1]);
  ASSERT_EQ(arguments.size(), 2U);
  for (const auto& [method, x] : arguments) {
    // From -50 to 80 is 130, so 260 steps of one half and 261 values with both ends.
    ASSERT_EQ(x.size(), 261U) << method;
    for (std::size_t i = 0; i < x.size(); ++i) {
      // Index 0 is -50, index 100 is 0 and index 260 is 80. Halves are exact in double, so the
      // expected value carries no rounding.
      EXPECT_DOUBLE_EQ(std::strtod(x[i].c_str(), nullptr), -50.0 + 0.5 * static_cast<double>(i))
          << method << " " << x[i];
    }
    const std::set<std::string> texts(x.begin(), x.end());
    for (const char* example : {"0", "1", "-1", "2", "64", "80", "50", "-50", "-10", "-20"}) {
      // This looks for the exact text, which the numeric check above does not: "-0" or "0.0" would
      // equal 0 there but is not found here.
      EXPECT_EQ(texts.count(example), 1U) << method << " " << example;
    }
  }
}

}  // namespace
