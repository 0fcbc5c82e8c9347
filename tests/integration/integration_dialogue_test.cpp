// The dialogue of the integration programs, run in-process on the in-memory platform with each
// rule's texts and rule from the list. Expected rows are written here in UTF-8 and converted to
// code page 437, so the program's byte strings are checked against an independent spelling of
// each text; a rule whose program has no row here fails, by name.
#include "integration/integration_dialogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "integration/quadrature_rules.hpp"
#include "support/memory_platform.hpp"
#include "support/run_time_error_message.hpp"

namespace {

using numdemo::testing::is_run_time_error_message;
using numdemo::testing::MemoryPlatform;
using numdemo::testing::run_on;
using numdemo::testing::utf8_to_cp437;

const std::string intro_1 = "        Dieses Programm gibt die numerisch berechneten Werte für die";
const std::string intro_2 =
    "      Funktionen f(x)=4√(1-x²) und g(x)=exp(x)+1 im Intervall [0;1] an";
const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";

struct ProgramCase {
  const char* name;
  std::string title;
  std::string prompt;  // without its final blank, as a trimmed row shows it
  std::string label_f;
  std::string label_g;
  int question_row;
  // The printed results for n = 10 and for n = 2.
  std::string f_10, g_10, f_2, g_2;
};

void PrintTo(const ProgramCase& program, std::ostream* out) {
  *out << program.name;
}

const ProgramCase programs[] = {
    {"trapezoid_sums", "                      BERECHNUNG DER TRAPEZ-SUMMEN",
     "                     Anzahl der Teilintervalle n =",
     "             Trapez-summe der Funktion f(x) = ",
     "             Trapez-summe der Funktion g(x) = ", 22,  //
     "3.104518326", "2.719713491", "2.732050808", "2.753931092"},
    {"simpson_sums", "                     BERECHNUNG DER SIMPSON-SUMMEN",
     "             Anzahl der Teilintervalle n (gerade Zahl) =",
     "            Simpson-Summe der Funktion f(x) = ",
     "            Simpson-Summe der Funktion g(x) = ", 21,  //
     "3.127008159", "2.718282782", "2.976067743", "2.718861152"},
    {"maclaurin_sums", "                     BERECHNUNG DER MACLAURIN-SUMMEN",
     "               Anzahl der Teilintervalle n (gerade Zahl) =",
     "              MacLaurin-Summe der Funktion f(x) = ",
     "              MacLaurin-Summe der Funktion g(x) = ", 22,  //
     "3.171987824", "2.715421363", "3.464101615", "2.648721271"},
    {"rectangle_sums", "                     BERECHNUNG DER RECHTECKSUMMEN",
     "                     Anzahl der Teilintervalle n =",
     "           Rechtecksumme der Funktion f(x) = ",
     "           Rechtecksumme der Funktion g(x) = ", 21,  //
     "2.904518326", "2.805627583", "1.732050808", "3.183501550"},
};

// The dialogue as the program runs it: its rule's texts and rule, found by its name.
int run_dialogue(MemoryPlatform& platform, const ProgramCase& program) {
  const std::optional<std::size_t> rule = integration::rule_of_program(program.name);
  if (!rule) {
    ADD_FAILURE() << "no rule names " << program.name << " as its program";
    return -1;
  }
  return run_on(platform, [rule] {
    integration::run_integration_dialogue(integration::quadrature_rules[*rule].texts,
                                          integration::program_rule(*rule));
  });
}

// The rows of one finished calculation, in UTF-8; `shift` is the number of empty lines entered
// before the number, which move everything from row 13 on down.
std::map<int, std::string> calculation_rows(const ProgramCase& program, const std::string& typed,
                                            const std::string& f, const std::string& g,
                                            int shift = 0) {
  std::map<int, std::string> rows{{4, intro_1}, {6, intro_2}, {10, program.title}};
  if (shift == 0) {
    rows[12] = program.prompt + " " + typed;
  } else {
    rows[12] = program.prompt;
    rows[12 + shift] = typed;
  }
  rows[17 + shift] = program.label_f + f;
  rows[19 + shift] = program.label_g + g;
  rows[program.question_row + shift] = question;
  return rows;
}

// Every row of the display: the given ones as written, all others empty.
void expect_screen(const MemoryPlatform& platform, const std::map<int, std::string>& rows) {
  for (int row = 1; row <= platform.rows(); ++row) {
    const auto found = rows.find(row);
    EXPECT_TRUE(platform.shows_row(row, found == rows.end() ? "" : utf8_to_cp437(found->second)));
  }
}

using IntegrationDialogue = ::testing::TestWithParam<ProgramCase>;

// The whole script is queued before the program starts, so the answer n is a key typed ahead
// during the calculation; it must still be there for the question.
TEST_P(IntegrationDialogue, ShowsOneCalculationAndEndsOnTheAnswerN) {
  const ProgramCase& program = GetParam();
  MemoryPlatform platform;
  platform.type("10\rn");
  EXPECT_EQ(run_dialogue(platform, program), 0);
  expect_screen(platform, calculation_rows(program, "10", program.f_10, program.g_10));
  // The question is not followed by a line end, and the answer is not echoed.
  EXPECT_TRUE(platform.shows_cursor(55, program.question_row));
  EXPECT_EQ(platform.keys_waiting(), 0u);
  EXPECT_EQ(platform.bells(), 0);
  EXPECT_EQ(platform.standard_output(), "");
}

TEST_P(IntegrationDialogue, EmptyLineBeforeTheNumberMovesTheRowsBelowDown) {
  const ProgramCase& program = GetParam();
  MemoryPlatform platform;
  platform.type("\r10\rn");
  EXPECT_EQ(run_dialogue(platform, program), 0);
  expect_screen(platform, calculation_rows(program, "10", program.f_10, program.g_10, 1));
}

// Every answer but n starts a new calculation on a cleared screen. F1 reaches the question as
// 0 with its scan code pending; the line editor of the next input drops the scan code, so the
// second number is read as typed.
TEST_P(IntegrationDialogue, EveryOtherAnswerStartsANewCalculation) {
  const ProgramCase& program = GetParam();
  const struct {
    const char* name;
    const char* answer;  // nullptr for F1
  } answers[] = {{"N", "N"}, {"j", "j"}, {"Enter", "\r"}, {"Space", " "}, {"F1", nullptr}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.name);
    MemoryPlatform platform;
    platform.type("10\r");
    if (answer.answer != nullptr) {
      platform.type(answer.answer);
    } else {
      platform.press_special(59);
    }
    platform.type("2\rn");
    EXPECT_EQ(run_dialogue(platform, program), 0);
    expect_screen(platform, calculation_rows(program, "2", program.f_2, program.g_2));
    EXPECT_EQ(platform.keys_waiting(), 0u);
  }
}

TEST_P(IntegrationDialogue, NoWholeNumberStopsWithError106) {
  const ProgramCase& program = GetParam();
  MemoryPlatform platform;
  platform.type("1x\r");
  EXPECT_EQ(run_dialogue(platform, program), 106);
  EXPECT_TRUE(is_run_time_error_message(platform.standard_output(), 106))
      << platform.standard_output();
  // Nothing is written after the typed line; the cursor rests below it.
  expect_screen(platform,
                {{4, intro_1}, {6, intro_2}, {10, program.title}, {12, program.prompt + " 1x"}});
  EXPECT_TRUE(platform.shows_cursor(1, 13));
}

// A count of 0 has no step 1/0: the bell refuses it and the calculation starts over from a
// cleared screen, so the next number is asked for on row 12 again.
TEST_P(IntegrationDialogue, CountZeroIsRefusedWithTheBell) {
  const ProgramCase& program = GetParam();
  MemoryPlatform platform;
  platform.type("0\r10\rn");
  EXPECT_EQ(run_dialogue(platform, program), 0);
  EXPECT_EQ(platform.bells(), 1);
  expect_screen(platform, calculation_rows(program, "10", program.f_10, program.g_10));
  EXPECT_EQ(platform.standard_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, IntegrationDialogue, ::testing::ValuesIn(programs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(IntegrationDialogue, EveryRulesProgramHasItsExpectedScreens) {
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    EXPECT_TRUE(std::any_of(std::begin(programs), std::end(programs),
                            [&](const ProgramCase& c) { return c.name == rule.program; }))
        << rule.program << " (the rule " << rule.name
        << ") has no row in the table of expected screens";
  }
}

}  // namespace
