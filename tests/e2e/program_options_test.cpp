// The command line of every program the build lists, run in a pseudo-terminal: --help and --version
// answer on standard output and exit 0, anything else is refused on standard error with exit 2, all
// without touching the terminal; and messages name the program itself. Then the decisions of
// the shared handling on argument lists that the programs never see (own options,
// shortened and ambiguous names, "--").
#include <sstream>
#include <string>
#include <vector>

#include "numdemo/program_options.hpp"
#include "numdemo/version.hpp"
#include "support/detached_run.hpp"
#include "support/program_list.hpp"
#include "support/terminal_session.hpp"

namespace numdemo::testing {
namespace {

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

class EachProgram : public ::testing::TestWithParam<std::string> {};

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
      name == "exp_series" ? "im Menü: das Programm beenden" : "nach der Rechnung: beenden";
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
  // In German, as every other message, with the cause that a job without a terminal meets.
  EXPECT_TRUE(result.standard_error.starts_with(name + ": braucht ein Terminal; /dev/tty l"))
      << result.standard_error;
  EXPECT_TRUE(result.standard_error.ends_with(" (ENXIO: kein steuerndes Terminal)\n"))
      << result.standard_error;
}

// An argument that would drive the terminal, or flood it, comes back quoted and escaped, in ASCII
// and cut short, on one line; nothing of it reaches the screen.
TEST_P(EachProgram, ShowsARefusedArgumentEscapedAndCut) {
  const std::string name = GetParam();
  const std::string hint = " (Hilfe mit: " + name + " --help)\n";
  const std::string flood = "--" + std::string(100'000, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {"--\x1b]0;title\x07\x1b[2J", "'--\\x1B]0;title\\x07\\x1B[2J'"},
      {"--gr\xc3\xb6\xc3\x9f"
       "e",
       "'--gr\\xC3\\xB6\\xC3\\x9Fe'"},
      {flood, "'--" + std::string(78, 'a') + "'..."},
  };
  for (const auto& [argument, shown] : cases) {
    const ProgramRun run = run_with(name, {argument});
    EXPECT_EQ(run.exit_code, 2) << shown;
    EXPECT_EQ(run.standard_error, name + ": unbekannte Option " + shown + hint);
    EXPECT_EQ(run.first_row, "") << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EachProgram, ::testing::ValuesIn(listed_programs()),
                         [](const auto& test) { return test.param; });

// The help goes out in the locale's charset: each character it has in that charset's byte, the
// rest as ASCII stand-ins, never as '?' or raw UTF-8.
TEST(ProgramHelp, IsWrittenInTheCharsetOfTheLocale) {
  using Environment = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* charset;
    Environment environment;
    std::vector<std::string> exp_series_parts;
    std::vector<std::string> trapezoid_parts;
  };
  const std::string locales = NUMDEMO_TEST_LOCALE_DIR;
  const Case cases[] = {
      {"C", {{"LANG", "C"}}, {"Zeigt e^x ueber die", "80 x 25"}, {"4sqrt(1-x^2)", "pi und e"}},
      {"POSIX", {{"LC_ALL", "POSIX"}}, {"Zeigt e^x ueber die"}, {"4sqrt(1-x^2)"}},
      {"ISO-8859-1",
       {{"LOCPATH", locales}, {"LANG", "de_DE.ISO-8859-1"}},
       {"Zeigt e^x \xfc"
        "ber die",
        "80 \xd7 25", "im Men\xfc: das Programm"},
       {"4sqrt(1-x\xb2)", "pi und e",
        "R\xfc"
        "cktaste"}},
      {"ISO-8859-15",
       {{"LOCPATH", locales}, {"LC_CTYPE", "de_DE.ISO-8859-15"}},
       {"Zeigt e^x \xfc"
        "ber die"},
       {"4sqrt(1-x\xb2)"}},
      // KOI8-R has no umlauts but the root sign and the superscript two.
      {"KOI8-R",
       {{"LOCPATH", locales}, {"LANG", "ru_RU.KOI8-R"}},
       {"Zeigt e^x ueber die"},
       {"4\x96(1-x\x9d)", "pi und e"}},
      // A locale that is not installed still names the charset the terminal speaks.
      {"ISO-8859-1 by name",
       {{"LANG", "de_DE.ISO-8859-1"}},
       {"Zeigt e^x \xfc"
        "ber die"},
       {}},
  };
  for (const Case& c : cases) {
    for (const auto& [program, parts] : {std::pair{"exp_series", &c.exp_series_parts},
                                         std::pair{"trapezoid_sums", &c.trapezoid_parts}}) {
      const ProgramRun run = run_with(program, {"--help"}, c.environment);
      EXPECT_EQ(run.exit_code, 0) << c.charset << " " << program;
      for (const std::string& part : *parts) {
        EXPECT_NE(run.standard_output.find(part), std::string::npos)
            << c.charset << " " << program << " lacks " << part << "\n"
            << run.standard_output;
      }
      EXPECT_EQ(run.standard_output.find('?'), std::string::npos) << c.charset << " " << program;
      EXPECT_EQ(run.standard_output.find("\xc3"), std::string::npos)
          << c.charset << " " << program << ": UTF-8 left in the text";
    }
  }
}

// Every line of every --help within 80 columns in every charset: a charset that lacks a
// character writes a longer stand-in ("sqrt" for the root sign, "ue" for u-umlaut), so a line
// that fits in UTF-8 can pass 80 in ASCII. Columns are characters: code points in UTF-8, bytes
// in the charsets of one byte a character.
TEST(ProgramHelp, FitsEightyColumnsInEveryCharset) {
  const std::string locales = NUMDEMO_TEST_LOCALE_DIR;
  struct Locale {
    const char* name;
    bool utf8;
    std::vector<std::pair<std::string, std::string>> environment;
  };
  const Locale cases[] = {
      {"C.UTF-8", true, {{"LANG", "C.UTF-8"}}},
      {"C", false, {{"LANG", "C"}}},
      {"ISO-8859-1", false, {{"LOCPATH", locales}, {"LANG", "de_DE.ISO-8859-1"}}},
      {"IBM850", false, {{"LOCPATH", locales}, {"LANG", "de_DE.IBM850"}}},
      {"KOI8-R", false, {{"LOCPATH", locales}, {"LANG", "ru_RU.KOI8-R"}}},
  };
  std::vector<std::string> every_program = listed_programs();
  every_program.push_back("real6_eval");
  for (const Locale& locale : cases) {
    for (const std::string& program : every_program) {
      const ProgramRun run = run_with(program, {"--help"}, locale.environment);
      ASSERT_EQ(run.exit_code, 0) << program << " in " << locale.name;
      std::istringstream lines(run.standard_output);
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        std::size_t columns = line.size();
        if (locale.utf8) {
          columns = 0;
          for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }
        EXPECT_LE(columns, 80u) << program << " in " << locale.name << ", line " << number << ": "
                                << line;
      }
      EXPECT_GT(number, 10) << program;
    }
  }
}

// Where each aligned column of a line starts: the column (from 0) after every run of two or
// more blanks that follows text. Columns are characters, as above.
std::vector<std::size_t> aligned_columns(const std::string& line, bool utf8) {
  std::vector<std::size_t> starts;
  std::size_t column = 0, blanks = 0;
  bool text_before = false;
  for (const char c : line) {
    if (utf8 && (static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    if (c == ' ') {
      ++blanks;
    } else {
      if (blanks >= 2 && text_before) starts.push_back(column);
      blanks = 0;
      text_before = true;
    }
    ++column;
  }
  return starts;
}

// The keys and options of --help stand in two aligned columns. A charset that writes a longer
// stand-in ("Ruecktaste" in ASCII) must not push the second column of its line to the right.
TEST(ProgramHelp, KeepsItsColumnsAlignedInEveryCharset) {
  const std::string locales = NUMDEMO_TEST_LOCALE_DIR;
  const std::vector<std::pair<std::string, std::string>> charsets[] = {
      {{"LANG", "C"}},
      {{"LOCPATH", locales}, {"LANG", "de_DE.ISO-8859-1"}},
      {{"LOCPATH", locales}, {"LANG", "ru_RU.KOI8-R"}},
  };
  for (const char* program : {"trapezoid_sums", "exp_series"}) {
    const ProgramRun utf8 = run_with(program, {"--help"}, {{"LANG", "C.UTF-8"}});
    std::vector<std::string> utf8_lines;
    std::istringstream utf8_text(utf8.standard_output);
    for (std::string line; std::getline(utf8_text, line);) utf8_lines.push_back(line);
    ASSERT_NE(utf8.standard_output.find("R\u00fccktaste, Strg-S   ein Zeichen"), std::string::npos)
        << utf8.standard_output;
    for (const auto& environment : charsets) {
      const ProgramRun run = run_with(program, {"--help"}, environment);
      std::istringstream text(run.standard_output);
      std::size_t number = 0;
      for (std::string line; std::getline(text, line); ++number) {
        ASSERT_LT(number, utf8_lines.size()) << run.standard_output;
        EXPECT_EQ(aligned_columns(line, false), aligned_columns(utf8_lines[number], true))
            << program << " in " << environment.back().second << ", line " << number + 1 << ":\n"
            << line << "\n"
            << utf8_lines[number];
      }
      EXPECT_EQ(number, utf8_lines.size()) << program;
      if (environment.back().second == "C") {
        EXPECT_NE(run.standard_output.find("  Ruecktaste, Strg-S  ein Zeichen"), std::string::npos)
            << run.standard_output;
      }
    }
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
  const std::string just_over = std::string(79, 'x') + "\x01";
  const std::string at_limit(80, 'x');
  struct Case {
    std::vector<const char*> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--de"}, "probe: mehrdeutige Option '--de' (Hilfe mit: probe --help)\n"},
      {{"--help=1"}, "probe: unbekannte Option '--help=1' (Hilfe mit: probe --help)\n"},
      {{"--decimal", "-"}, "probe: unerwartetes Argument '-' (Hilfe mit: probe --help)\n"},
      {{""}, "probe: unerwartetes Argument '' (Hilfe mit: probe --help)\n"},
      // Quotes and backslashes get a backslash, so that the quoted text reads back whole.
      {{"it's\\"}, "probe: unerwartetes Argument 'it\\'s\\\\' (Hilfe mit: probe --help)\n"},
      // Cut after 80 characters of the shown form, never inside an escape: 79 characters and
      // an escape of 4 make 83, so the escape goes.
      {{just_over.c_str()},
       "probe: unerwartetes Argument '" + std::string(79, 'x') +
           "'... (Hilfe mit: probe --help)\n"},
      {{at_limit.c_str()},
       "probe: unerwartetes Argument '" + std::string(80, 'x') + "' (Hilfe mit: probe --help)\n"},
      {{"\x7f\x80\xff"},
       "probe: unerwartetes Argument '\\x7F\\x80\\xFF' (Hilfe mit: probe --help)\n"},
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
