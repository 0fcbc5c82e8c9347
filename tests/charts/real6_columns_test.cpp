// The Real6 columns of every row against real6_eval, in bulk: one real6_eval process answers all
// rows of a file at once, and the relative error of the table is formed there again step by step
// with the tool's own arithmetic.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "charts/chart_files.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::CsvFile;
using numdemo::testing::quadrature_column;
using numdemo::testing::quadrature_file;
using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::series_column;
using numdemo::testing::series_file;
using numdemo::testing::ToolRun;

// The answers to the lines, one for each; fails the test when the tool does not give as many.
std::vector<std::string> answers(const std::vector<std::string>& lines) {
  const ToolRun run = run_real6_eval_lines(lines);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.lines.size(), lines.size());
  std::vector<std::string> result = run.lines;
  result.resize(lines.size());
  return result;
}

std::string quoted(const std::string& text) {
  return '"' + text + '"';
}

// The trimmed text of the file back in the table's field: a positive value begins with a blank.
std::string in_field(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string hex_of_text(const std::string& text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
  }
  return hex;
}

// The first and the second word of an answer "A B".
std::string word(const std::string& answer, int index) {
  const std::size_t blank = answer.find(' ');
  if (blank == std::string::npos) return index == 0 ? answer : "";
  return index == 0 ? answer.substr(0, blank) : answer.substr(blank + 1);
}

TEST(ChartReal6Columns, QuadratureBytesAndTextsAreWhatRealEvalAnswers) {
  const CsvFile& csv = quadrature_file();
  const std::size_t rule = quadrature_column("rule");
  const std::size_t integrand = quadrature_column("integrand");
  const std::size_t n = quadrature_column("n");
  const std::size_t hex = quadrature_column("real6_hex");
  const std::size_t text = quadrature_column("real6_text");

  // One quad line for every row (the answer holds f and g), and the nine-decimal text of the
  // row's bytes, as the dialogue writes it.
  std::vector<std::string> lines;
  for (const auto& row : csv.rows) lines.push_back("quad " + row[rule] + " " + row[n]);
  for (const auto& row : csv.rows) lines.push_back("fix " + row[hex] + " 9");
  const std::vector<std::string> answer = answers(lines);
  const std::size_t count = csv.rows.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& row = csv.rows[i];
    const std::string expected_hex = word(answer[i], row[integrand] == "f" ? 0 : 1);
    EXPECT_EQ(row[hex], expected_hex) << csv.lines[i] << " against " << answer[i];
    EXPECT_EQ(quoted(row[text]), answer[count + i]) << csv.lines[i];
  }
}

TEST(ChartReal6Columns, SeriesValuesTermsAndErrorsAreWhatRealEvalAnswers) {
  const CsvFile& csv = series_file();
  const std::size_t method = series_column("method");
  const std::size_t x = series_column("x");
  const std::size_t hex = series_column("real6_hex");
  const std::size_t text = series_column("real6_text");
  const std::size_t terms = series_column("terms");
  const std::size_t error = series_column("real6_rel_error_percent");
  const std::size_t count = csv.rows.size();

  // The typed text as the table reads it, and 100 for the error.
  std::vector<std::string> lines;
  for (const auto& row : csv.rows) lines.push_back("parse " + hex_of_text(row[x]));
  lines.push_back("int 100");
  const std::vector<std::string> parsed = answers(lines);
  const std::string hundred = parsed[count];
  std::vector<std::string> argument(count);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(word(parsed[i], 1), "0") << "x = " << csv.rows[i][x] << " does not parse";
    argument[i] = word(parsed[i], 0);
  }

  // The series value with its term count, the exact value, and the table's text of the value.
  lines.clear();
  for (std::size_t i = 0; i < count; ++i) {
    lines.push_back("series " + csv.rows[i][method] + " " + argument[i]);
  }
  for (std::size_t i = 0; i < count; ++i) lines.push_back("exp " + argument[i]);
  for (const auto& row : csv.rows) lines.push_back("sci " + row[hex] + " 14");
  const std::vector<std::string> evaluated = answers(lines);
  std::vector<std::string> exact(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& row = csv.rows[i];
    EXPECT_EQ(row[hex] + " " + row[terms], evaluated[i]) << csv.lines[i];
    EXPECT_EQ(quoted(in_field(row[text], 14)), evaluated[2 * count + i]) << csv.lines[i];
    exact[i] = evaluated[count + i];
  }

  // |e - s| * 100 / e, one operation per round, each rounded by the tool.
  auto each = [&](auto line_of) {
    std::vector<std::string> round;
    for (std::size_t i = 0; i < count; ++i) round.push_back(line_of(i));
    return answers(round);
  };
  const auto d = each([&](std::size_t i) { return "sub " + exact[i] + " " + csv.rows[i][hex]; });
  const auto a = each([&](std::size_t i) { return "abs " + d[i]; });
  const auto p = each([&](std::size_t i) { return "mul " + a[i] + " " + hundred; });
  const auto r = each([&](std::size_t i) { return "div " + p[i] + " " + exact[i]; });
  const auto shown = each([&](std::size_t i) { return "sci " + r[i] + " 9"; });
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(quoted(in_field(csv.rows[i][error], 9)), shown[i]) << csv.lines[i];
  }
}

}  // namespace
