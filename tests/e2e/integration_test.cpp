// The integration programs in a pseudo-terminal: the screen of one calculation, the way out with
// the answer n, and the stop on a typed text that is no whole number. Every program the build
// lists has its row of expected screens here, or is exp_series, whose screens exp_series_test
// holds: a program with neither fails, by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "support/program_list.hpp"
#include "support/terminal_session.hpp"

namespace {

using numdemo::testing::is_run_time_error_message;
using numdemo::testing::TerminalSession;

// Runs two tests on each of four programs, with one ProgramCase holding the program's name, its
// screen texts and its expected sums for n = 10. shows_prompt comes first in both, so that typing
// starts only when the program is ready to read. One test then enters 10 and compares the whole
// screen, the other enters letters and expects the end with code 106.
struct ProgramCase {
  const char* name;
  std::string title;
  std::string prompt;  // as the terminal shows it: without its final blank
  std::string label_f;
  std::string label_g;
  int question_row;
  std::string f_10;
  std::string g_10;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgramCase. It makes failure reports show the program's name.
void PrintTo(const ProgramCase& program, std::ostream* out) {
  *out << program.name;
}

// The exact integrals are pi for f and e for g. The sums also fit each other: Simpson's f is (2 *
// 3.104518326 + 3.171987824) / 3 = 3.127008159, from the trapezoid and MacLaurin values.
const ProgramCase programs[] = {
    {"trapezoid_sums", "                      BERECHNUNG DER TRAPEZ-SUMMEN",
     "                     Anzahl der Teilintervalle n =",
     "             Trapez-summe der Funktion f(x) = ",
     "             Trapez-summe der Funktion g(x) = ", 22, "3.104518326", "2.719713491"},
    {"simpson_sums", "                     BERECHNUNG DER SIMPSON-SUMMEN",
     "             Anzahl der Teilintervalle n (gerade Zahl) =",
     "            Simpson-Summe der Funktion f(x) = ",
     "            Simpson-Summe der Funktion g(x) = ", 21, "3.127008159", "2.718282782"},
    {"maclaurin_sums", "                     BERECHNUNG DER MACLAURIN-SUMMEN",
     "               Anzahl der Teilintervalle n (gerade Zahl) =",
     "              MacLaurin-Summe der Funktion f(x) = ",
     "              MacLaurin-Summe der Funktion g(x) = ", 22, "3.171987824", "2.715421363"},
    {"rectangle_sums", "                     BERECHNUNG DER RECHTECKSUMMEN",
     "                     Anzahl der Teilintervalle n =",
     "           Rechtecksumme der Funktion f(x) = ",
     "           Rechtecksumme der Funktion g(x) = ", 21, "2.904518326", "2.805627583"},
};

const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";

// Waits until the prompt stands on row 12 with the cursor behind it, so that the program reads.
::testing::AssertionResult shows_prompt(TerminalSession& session, const ProgramCase& program) {
  if (auto shown = session.shows_row(12, program.prompt); !shown) return shown;
  // One column is for the dropped final blank and one for counting from 1: a prompt of 50
  // characters puts the cursor in column 52. size() counts bytes, which equals columns only while
  // the prompts are ASCII.
  return session.shows_cursor(static_cast<int>(program.prompt.size()) + 2, 12);
}

using IntegrationProgram = ::testing::TestWithParam<ProgramCase>;

TEST_P(IntegrationProgram, ShowsOneCalculationAndEndsOnTheAnswerN) {
  const ProgramCase& program = GetParam();
  TerminalSession session(program.name);
  ASSERT_TRUE(shows_prompt(session, program));

  session.type("10\r");
  ASSERT_TRUE(session.shows_row(program.question_row, question));
  const std::map<int, std::string> rows = {
      {4, "        Dieses Programm gibt die numerisch berechneten Werte für die"},
      {6, "      Funktionen f(x)=4√(1-x²) und g(x)=exp(x)+1 im Intervall [0;1] an"},
      {10, program.title},
      {12, program.prompt + " 10"},
      {17, program.label_f + program.f_10},
      {19, program.label_g + program.g_10},
      {program.question_row, question},
  };
  // A row without an entry in the map must be empty, so stray output anywhere on the 25 rows fails
  // the test.
  for (int row = 1; row <= 25; ++row) {
    const auto found = rows.find(row);
    EXPECT_TRUE(session.shows_row(row, found == rows.end() ? "" : found->second));
  }
  // The question is 54 characters wide, so the cursor is right behind it. Its size() would be 55,
  // since ü takes two bytes in UTF-8.
  EXPECT_TRUE(session.shows_cursor(55, program.question_row));

  session.type("n");
  EXPECT_TRUE(session.exits_with(0));
  EXPECT_EQ(session.standard_output(), "");
  // The last screen is left standing.
  EXPECT_EQ(session.row(17), program.label_f + program.f_10) << session.screen_dump();
}

TEST_P(IntegrationProgram, NoWholeNumberStopsWithError106) {
  const ProgramCase& program = GetParam();
  TerminalSession session(program.name);
  ASSERT_TRUE(shows_prompt(session, program));

  session.type("abc\r");
  EXPECT_TRUE(session.exits_with(106));
  // The message goes to standard output, while the rejected text stays on row 12 of the screen.
  EXPECT_TRUE(is_run_time_error_message(session.standard_output(), 106)) << session.screen_dump();
  EXPECT_EQ(session.row(12), program.prompt + " abc") << session.screen_dump();
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Programs, IntegrationProgram, ::testing::ValuesIn(programs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ProgramList, EveryListedProgramHasItsExpectedScreens) {
  for (const std::string& program : numdemo::testing::listed_programs()) {
    if (program == "exp_series") continue;  // exp_series_test.cpp
    EXPECT_TRUE(std::any_of(std::begin(programs), std::end(programs),
                            [&](const ProgramCase& c) { return c.name == program; }))
        << program << " has no row in the table of expected screens";
  }
}

}  // namespace
