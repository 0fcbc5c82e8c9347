// The Real6 columns of every row against what the programs themselves show: each integration
// program is run once in a pseudo-terminal and given every n of the file in turn, exp_series
// once per variant and given every x of the file.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_files.hpp"
#include "integration/quadrature_rules.hpp"
#include "support/terminal_session.hpp"

namespace {

using numdemo::testing::CsvFile;
using numdemo::testing::quadrature_column;
using numdemo::testing::quadrature_file;
using numdemo::testing::series_column;
using numdemo::testing::series_file;
using numdemo::testing::TerminalSession;

const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";
const std::string prompt_start = "Anzahl der Teilintervalle n";

// The text after the last "= " of a row: the result behind its label.
std::string result_on(const TerminalSession& session, int row) {
  const std::string text = session.row(row);
  const std::size_t mark = text.rfind("= ");
  return mark == std::string::npos ? "" : text.substr(mark + 2);
}

// A fresh calculation: the prompt on row 12 and no question on the screen.
bool waits_for_n(const TerminalSession& session) {
  return session.row(12).find(prompt_start) != std::string::npos && session.cursor().second == 12 &&
         session.row(21).empty() && session.row(22).empty();
}

// Each rule of the list, by its place there.
class ChartProgramScreens : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ChartProgramScreens, IntegrationProgramPrintsTheTextOfEveryRow) {
  const integration::RuleFacts& facts = integration::quadrature_rules[GetParam()];
  const CsvFile& csv = quadrature_file();
  const std::size_t rule = quadrature_column("rule");
  const std::size_t integrand = quadrature_column("integrand");
  const std::size_t n = quadrature_column("n");
  const std::size_t text = quadrature_column("real6_text");
  // n -> (text for f, text for g)
  std::vector<std::string> counts;
  std::map<std::string, std::pair<std::string, std::string>> expected;
  for (const auto& row : csv.rows) {
    if (row[rule] != facts.name) continue;
    if (row[integrand] == "f") {
      counts.push_back(row[n]);
      expected[row[n]].first = row[text];
    } else {
      expected[row[n]].second = row[text];
    }
  }
  ASSERT_FALSE(counts.empty());

  TerminalSession session(std::string(facts.program));
  for (const std::string& count : counts) {
    ASSERT_TRUE(session.wait_until(waits_for_n)) << session.screen_dump();
    session.type(count + "\r");
    ASSERT_TRUE(session.shows_text(question)) << "n = " << count;
    EXPECT_EQ(result_on(session, 17), expected[count].first) << "f, n = " << count;
    EXPECT_EQ(result_on(session, 19), expected[count].second) << "g, n = " << count;
    session.type("j");
  }
  ASSERT_TRUE(session.wait_until(waits_for_n)) << session.screen_dump();
  session.type("1\r");
  ASSERT_TRUE(session.shows_text(question));
  session.type("n");
  EXPECT_TRUE(session.exits_with(0));
}

INSTANTIATE_TEST_SUITE_P(EveryRule, ChartProgramScreens,
                         ::testing::Range<std::size_t>(0, integration::quadrature_rules.size()),
                         [](const auto& case_info) {
                           return std::string(integration::quadrature_rules[case_info.param].name);
                         });

// The fields of a table row between its separators, blanks trimmed.
std::vector<std::string> table_fields(const std::string& row) {
  const std::string bar = "│";
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = row.find(bar, start);
    std::string field =
        row.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t first = field.find_first_not_of(' ');
    const std::size_t last = field.find_last_not_of(' ');
    fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
    if (end == std::string::npos) return fields;
    start = end + bar.size();
  }
}

struct Variant {
  std::string method;
  std::string key;  // in the menu
};

void PrintTo(const Variant& variant, std::ostream* out) {
  *out << variant.method;
}

class ChartSeriesScreens : public ::testing::TestWithParam<Variant> {};

TEST_P(ChartSeriesScreens, TableShowsTheValueErrorAndTermsOfEveryRow) {
  const CsvFile& csv = series_file();
  const std::size_t method = series_column("method");
  const std::size_t x = series_column("x");
  const std::size_t text = series_column("real6_text");
  const std::size_t terms = series_column("terms");
  const std::size_t error = series_column("real6_rel_error_percent");

  TerminalSession session("exp_series");
  ASSERT_TRUE(session.shows_text("Stabile Variante"));
  session.type(GetParam().key);
  ASSERT_TRUE(session.shows_cursor(3, 8));

  // The first entry is typed on row 8 and each further one a row lower, down to row 24; from
  // then on every row scrolls the table up and the entry stays on row 24.
  int entry_row = 8;
  std::size_t checked = 0;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& row = csv.rows[i];
    if (row[method] != GetParam().method) continue;
    session.type(row[x] + "\r");
    const int result_row = entry_row < 24 ? entry_row : 23;
    const int next_entry_row = entry_row < 24 ? entry_row + 1 : 24;
    const std::string typed = "  " + row[x] + " ";
    ASSERT_TRUE(session.wait_until([&](const TerminalSession& s) {
      return s.cursor() == std::pair{3, next_entry_row} && s.row(result_row).rfind(typed, 0) == 0;
    })) << "x = "
        << row[x] << "\n"
        << session.screen_dump();
    const std::vector<std::string> fields = table_fields(session.row(result_row));
    ASSERT_EQ(fields.size(), 5U) << session.row(result_row);
    EXPECT_EQ(fields[1], row[text]) << csv.lines[i];
    EXPECT_EQ(fields[3], row[error]) << csv.lines[i];
    EXPECT_EQ(fields[4], row[terms]) << csv.lines[i];
    entry_row = next_entry_row;
    ++checked;
  }
  EXPECT_EQ(checked, 261U);
  session.type("\r\x1b");
  EXPECT_TRUE(session.exits_with(0));
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ChartSeriesScreens,
                         ::testing::Values(Variant{"stable", "s"}, Variant{"unstable", "i"}),
                         [](const auto& case_info) { return case_info.param.method; });

}  // namespace
