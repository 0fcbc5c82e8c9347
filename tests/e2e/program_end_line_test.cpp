// Where a program leaves the cursor for the shell: at the start of a row of its own, whatever
// the kind of end, with the last screen standing as it was (moved up by one row only when the
// cursor was on the bottom row, where the line end scrolls the terminal).
#include <string>
#include <utility>
#include <vector>

#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

constexpr std::string_view break_key = "\x1c";  // Ctrl-\ .
const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";
const std::string trapezoid_prompt = "                     Anzahl der Teilintervalle n =";

struct Step {
  std::string wait_for;  // text the screen must show before the keys are typed
  std::string keys;
};

struct EndLineCase {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  bool stdout_to_pipe;
  std::vector<Step> steps;
  int exit_code;
  std::pair<int, int> cursor;  // after the end
  int scrolled_off;
  std::vector<std::pair<int, std::string>> rows;  // rows of the kept screen, after the end
  friend void PrintTo(const EndLineCase& end, std::ostream* out) { *out << end.name; }
};

const EndLineCase end_cases[] = {
    {"IntegrationEndsWithN",
     "trapezoid_sums",
     {},
     true,
     {{"Teilintervalle", "10\r"}, {"(j/n)", "n"}},
     0,
     {1, 23},
     0,
     {{12, trapezoid_prompt + " 10"}, {22, question}}},
    {"IntegrationEndsWithNStandardOutputOnTheTerminal",
     "trapezoid_sums",
     {},
     false,
     {{"Teilintervalle", "10\r"}, {"(j/n)", "n"}},
     0,
     {1, 23},
     0,
     {{12, trapezoid_prompt + " 10"}, {22, question}}},
    {"BreakKeyAtTheQuestion",
     "trapezoid_sums",
     {},
     true,
     {{"Teilintervalle", "10\r"}, {"(j/n)", std::string(break_key)}},
     255,
     {1, 23},
     0,
     {{22, question + "^C"}}},
    {"BreakKeyWhileANumberIsTyped",
     "trapezoid_sums",
     {},
     false,
     {{"Teilintervalle", "12"}, {" 12", std::string(break_key)}},
     255,
     {1, 13},
     0,
     {{12, trapezoid_prompt + " 12^C"}}},
    {"RunTimeError106",
     "trapezoid_sums",
     {},
     true,
     {{"Teilintervalle", "abc\r"}},
     106,
     {1, 13},
     0,
     {{12, trapezoid_prompt + " abc"}}},
    {"RunTimeError106StandardOutputOnTheTerminal",
     "trapezoid_sums",
     {},
     false,
     {{"Teilintervalle", "abc\r"}},
     106,
     {1, 14},
     0,
     {{12, trapezoid_prompt + " abc"}}},
    // exp_series clears its screen before it ends: the cursor is home already.
    {"ExpSeriesEscape", "exp_series", {}, true, {{"Ende", "\x1b"}}, 0, {1, 1}, 0, {{1, ""}}},
    {"EndOnTheBottomRow",
     "console_probe",
     {"fill", "9", "25"},
     true,
     {{"Zeile 25", "q"}},
     0,
     {1, 25},
     1,
     {{1, "Zeile 2"}, {24, "Zeile 25"}}},
};

using ProgramEndLine = ::testing::TestWithParam<EndLineCase>;

TEST_P(ProgramEndLine, LeavesTheCursorAtTheStartOfAFreeRow) {
  const EndLineCase& end = GetParam();
  SessionOptions options;
  options.arguments = end.arguments;
  options.stdout_to_pipe = end.stdout_to_pipe;
  TerminalSession session(end.program, options);
  for (const Step& step : end.steps) {
    ASSERT_TRUE(session.shows_text(step.wait_for));
    session.type(step.keys);
  }
  ASSERT_TRUE(session.exits_with(end.exit_code));

  EXPECT_EQ(session.cursor(), end.cursor) << session.screen_dump();
  EXPECT_EQ(session.scrolled_off(), end.scrolled_off) << session.screen_dump();
  for (const auto& [row, text] : end.rows) {
    EXPECT_EQ(session.row(row), text) << "row " << row << "\n" << session.screen_dump();
  }
  // Where a run-time error message went to the terminal, it stands on the row above.
  if (!end.stdout_to_pipe && end.exit_code == 106) {
    EXPECT_TRUE(is_run_time_error_message(session.row(end.cursor.second - 1) + "\r\n", 106))
        << session.screen_dump();
  }
  // What the shell writes next starts a row of its own.
  EXPECT_EQ(session.row(end.cursor.second), "") << session.screen_dump();
  session.feed_emulator("$ ");
  EXPECT_EQ(session.row(end.cursor.second).substr(0, 1), "$") << session.screen_dump();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEnd, ProgramEndLine, ::testing::ValuesIn(end_cases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace numdemo::testing
