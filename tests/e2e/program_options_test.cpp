// The command line of the five programs, run in a pseudo-terminal: --help and --version answer
// on standard output and exit 0, anything else is refused on standard error with exit 2, all
// without touching the terminal; and messages name the program itself. Then the decisions of
// the shared handling on argument lists that the five programs never see (own options,
// shortened and ambiguous names, "--").
#include <array>
#include <string>
#include <vector>

#include "numdemo/program_options.hpp"
#include "numdemo/version.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

constexpr std::array<const char*, 5> programs = {"exp_series", "trapezoid_sums", "simpson_sums",
                                                 "maclaurin_sums", "rectangle_sums"};

struct ProgramRun {
  std::optional<int> exit_code;
  std::string standard_output;
  std::string standard_error;
  std::string first_row;  // of the terminal: empty when the program never drew
  bool settings_kept = false;
};

ProgramRun run_with(const std::string& program, std::vector<std::string> arguments,
                    std::vector<std::pair<std::string, std::string>> environment = {}) {
  TerminalSession session(
      program, {.arguments = std::move(arguments), .environment = std::move(environment)});
  ProgramRun run;
  run.exit_code = session.wait_for_exit();
  run.standard_output = session.standard_output();
  run.standard_error = session.standard_error();
  run.first_row = session.row(1);
  run.settings_kept =
      same_terminal_settings(session.initial_settings(), session.terminal_settings());
  return run;
}

bool is_one_line(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

class EachProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(EachProgram, AnswersHelpOnStandardOutputWithoutTakingTheTerminal) {
  const std::string name = GetParam();
  const ProgramRun run = run_with(name, {"--help"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.standard_output.starts_with("Aufruf: " + name + " [OPTION]\n"))
      << run.standard_output;
  for (const char* part :
       {"Tasten:", "Esc, Strg-A", "Strg-\\ ", "Exit-Code 255", "  --help ", "  --version "}) {
    EXPECT_NE(run.standard_output.find(part), std::string::npos) << part << "\n"
                                                                 << run.standard_output;
  }
  const char* own_key =
      name == "exp_series" ? "im Menü: das Programm beenden" : "nach einer Rechnung: beenden";
  EXPECT_NE(run.standard_output.find(own_key), std::string::npos) << run.standard_output;
  EXPECT_EQ(run.standard_error, "");
  EXPECT_EQ(run.first_row, "") << "the help must not draw on the terminal";
  EXPECT_TRUE(run.settings_kept);
}

TEST_P(EachProgram, AnswersVersionAlsoWhenShortened) {
  const std::string name = GetParam();
  const std::string first_line = name + " (numdemo) " + project_version + "\n";
  for (const char* option : {"--version", "--vers"}) {
    const ProgramRun run = run_with(name, {option});
    EXPECT_EQ(run.exit_code, 0) << option;
    EXPECT_TRUE(run.standard_output.starts_with(first_line))
        << option << ": " << run.standard_output;
    EXPECT_EQ(run.standard_error, "") << option;
    EXPECT_EQ(run.first_row, "") << option;
  }
}

TEST_P(EachProgram, RefusesAnyOtherArgumentWithOneLineAndExitTwo) {
  const std::string name = GetParam();
  const std::string hint = " (Hilfe mit: " + name + " --help)\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frobnicate"}, name + ": unbekannte Option '--frobnicate'" + hint},
      {{"10"}, name + ": unerwartetes Argument '10'" + hint},
      {{"-h"}, name + ": unerwartetes Argument '-h'" + hint},
      {{"--", "--help"}, name + ": unerwartetes Argument '--help'" + hint},
      // The first argument decides: an unknown option before --help is not overlooked.
      {{"--frobnicate", "--help"}, name + ": unbekannte Option '--frobnicate'" + hint},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramRun run = run_with(name, arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments.front();
    EXPECT_EQ(run.standard_error, message);
    EXPECT_TRUE(is_one_line(run.standard_error));
    EXPECT_EQ(run.standard_output, "") << arguments.front();
    EXPECT_EQ(run.first_row, "") << arguments.front();
    EXPECT_TRUE(run.settings_kept) << arguments.front();
  }
}

TEST_P(EachProgram, NamesItselfWhenThereIsNoTerminal) {
  const std::string name = GetParam();
  const DetachedResult result = run_without_terminal(name);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.standard_output, "");
  EXPECT_TRUE(result.standard_error.starts_with(name + ": ")) << result.standard_error;
  EXPECT_TRUE(is_one_line(result.standard_error)) << result.standard_error;
}

INSTANTIATE_TEST_SUITE_P(Programs, EachProgram, ::testing::ValuesIn(programs));

TEST(ProgramHelp, StaysReadableUnderAnAsciiLocale) {
  // German letters and the mathematical signs become ASCII stand-ins, not '?' or raw UTF-8.
  const ProgramRun exp_series = run_with("exp_series", {"--help"}, {{"LANG", "C"}});
  EXPECT_EQ(exp_series.exit_code, 0);
  EXPECT_NE(exp_series.standard_output.find("Zeigt e^x ueber die Taylorreihe"), std::string::npos)
      << exp_series.standard_output;
  const ProgramRun trapezoid = run_with("trapezoid_sums", {"--help"}, {{"LC_ALL", "POSIX"}});
  EXPECT_NE(trapezoid.standard_output.find("f(x) = 4sqrt(1-x^2)"), std::string::npos)
      << trapezoid.standard_output;
  for (const ProgramRun* run : {&exp_series, &trapezoid}) {
    for (char c : run->standard_output) {
      ASSERT_LT(static_cast<unsigned char>(c), 0x80) << run->standard_output;
    }
    EXPECT_EQ(run->standard_output.find('?'), std::string::npos) << run->standard_output;
  }
}

// The decisions themselves, for a program with an own option as real6_eval has one.
const OwnOption own_options[] = {{"--decimal", "Werte dezimal"}, {"--debug", "mehr Ausgabe"}};
const ProgramDescription described{.name = "probe", .help = "Hilft.\n", .options = own_options};

OptionsDecision decide(std::vector<const char*> arguments) {
  return decide_program_options(arguments, described);
}

TEST(ProgramOptionsDecision, CollectsOwnOptionsByTheirFullNamesInOrder) {
  const OptionsDecision decision = decide({"--debug", "--dec", "--decimal"});
  EXPECT_EQ(decision.action, OptionsDecision::Action::run);
  EXPECT_EQ(decision.exit_code, 0);
  EXPECT_EQ(decision.own, (std::vector<std::string_view>{"--debug", "--decimal", "--decimal"}));
  EXPECT_EQ(decision.output, "");
  EXPECT_TRUE(decide({}).own.empty());
  EXPECT_TRUE(decide({"--"}).own.empty());
}

TEST(ProgramOptionsDecision, RefusesAnAmbiguousPrefixAndAnOptionWithAValue) {
  struct Case {
    std::vector<const char*> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--de"}, "probe: mehrdeutige Option '--de' (Hilfe mit: probe --help)\n"},
      {{"--help=1"}, "probe: unbekannte Option '--help=1' (Hilfe mit: probe --help)\n"},
      {{"--decimal", "-"}, "probe: unerwartetes Argument '-' (Hilfe mit: probe --help)\n"},
      {{""}, "probe: unerwartetes Argument '' (Hilfe mit: probe --help)\n"},
  };
  for (const Case& c : cases) {
    const OptionsDecision decision = decide(c.arguments);
    EXPECT_EQ(decision.action, OptionsDecision::Action::refuse) << c.message;
    EXPECT_EQ(decision.exit_code, 2);
    EXPECT_EQ(decision.output, c.message);
  }
}

TEST(ProgramOptionsDecision, ListsOwnOptionsInTheHelpAndLeavesOutKeysWhenThereAreNone) {
  const OptionsDecision decision = decide({"--decimal", "--h"});
  EXPECT_EQ(decision.action, OptionsDecision::Action::show_help);
  EXPECT_EQ(decision.output,
            "Aufruf: probe [OPTION]\n"
            "Hilft.\n"
            "\n"
            "Optionen:\n"
            "  --decimal           Werte dezimal\n"
            "  --debug             mehr Ausgabe\n"
            "  --help              diese Hilfe zeigen und beenden\n"
            "  --version           Name und Version zeigen und beenden\n");
}

}  // namespace
}  // namespace numdemo::testing
