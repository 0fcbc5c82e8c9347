// real6_eval for people: operands written as decimal numbers after "=", answers in the
// scientific text form with --decimal, and the options --help and --version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numdemo/version.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::run_real6_eval;
using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::ToolRun;

// A line with decimal operands answers exactly as the same line with their bytes.
TEST(Real6EvalDecimalOperands, AnswerAsTheirBytesDo) {
  // The hex form holds the exponent in its first byte and the sign in the top bit of its last:
  // byte 83 is 131, which gives the scale 2^(131 - 129) = 4, so 830000000000 is 4, and 7 and -7
  // differ only in 60 against E0. The last pair divides by zero, which must give the same answer
  // in both spellings.
  const struct {
    const char* decimal;
    const char* hex;
  } twins[] = {
      {"div =1 =4", "div 810000000000 830000000000"},
      {"mul =0.1 =10", "mul 7DCDCCCCCC4C 840000000020"},
      {"add =+7 =-7e0", "add 830000000060 8300000000E0"},
      {"sqrt =2", "sqrt 820000000000"},
      {"exp =1", "exp 810000000000"},
      {"sci =0.1 14", "sci 7DCDCCCCCC4C 14"},
      {"cmp =-50 =1E1", "cmp 8600000000C8 840000000020"},
      {"series unstable =-50", "series unstable 8600000000C8"},
      {"series stable =.5", "series stable 800000000000"},
      {"div =1 =0", "div 810000000000 000000000000"},
  };
  std::vector<std::string> lines;
  // Each pair goes in as two neighbouring lines, so the answers to twin i stand at 2 * i and 2 * i
  // + 1.
  for (const auto& twin : twins) {
    lines.push_back(twin.decimal);
    lines.push_back(twin.hex);
  }
  const ToolRun run = run_real6_eval_lines(lines);
  // An arithmetic error such as division by zero is an ordinary answer and leaves the exit code at
  // 0; only refused lines raise it to 1.
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.lines.size(), lines.size());
  for (std::size_t i = 0; i < std::size(twins); ++i) {
    EXPECT_EQ(run.lines[2 * i], run.lines[2 * i + 1]) << twins[i].decimal;
    // Equality alone would also hold if both lines were refused with the same message.
    EXPECT_EQ(run.lines[2 * i].rfind("bad input", 0), std::string::npos) << twins[i].decimal;
  }
}

TEST(Real6EvalDecimalOperands, ATextParseRealRefusesIsBadInput) {
  // "=1e39" is well formed but too large: magnitudes end just below 2^127, about 1.7E+38. In "==1"
  // only the first sign marks a decimal operand, so the second belongs to the text and spoils it.
  const std::vector<std::string> operands = {"=",   "=abc",  "=1x",  "=1e39", "==1",
                                             "=1e", "=0x10", "=1,5", "=-"};
  std::vector<std::string> lines;
  // The second operand is valid, so a refusal can only come from the first.
  for (const std::string& operand : operands) lines.push_back("add " + operand + " =1");
  lines.push_back("series stable =1e39");
  const ToolRun run = run_real6_eval_lines(lines);
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(run.lines[i].rfind("bad input: not a decimal number: =", 0), 0u)
        << lines[i] << " -> " << run.lines[i];
  }
}

// With --decimal every value of an answer is the fourteen characters of the table's form;
// counts, positions, comparisons, texts and errors stay as they are.
TEST(Real6EvalDecimalAnswers, GiveEachValueInTheScientificFormOfWidth14) {
  // The width of 14 includes a sign place, blank for values that aren't negative, hence the two
  // blanks between the results of quad. Operands in hex stay allowed: 8200000000C0 is -3, whose
  // square is 9. The -1 of cmp is a comparison and keeps its short form, unlike the value -50 from
  // int.
  const struct {
    const char* line;
    const char* answer;
  } exchanges[] = {
      {"div =1 =4", " 2.5000000E-01"},
      {"int -50", "-5.0000000E+01"},
      {"sqr 8200000000C0", " 9.0000000E+00"},
      {"exp =88", " 1.6516363E+38"},
      {"quad trapezoid 10", " 3.1045183E+00  2.7197135E+00"},
      {"quad rectangle -1", " 0.0000000E+00  0.0000000E+00"},
      {"series unstable =-50", "-1.5480801E+08 146"},
      {"series stable =-50", " 1.9287498E-22 14"},
      {"parse 302E31", " 1.0000000E-01 0"},
      {"parse 616263", " 0.0000000E+00 1"},
      {"cmp =1 =2", "-1"},
      {"sci =0.1 9", "\" 1.00E-01\""},
      {"fix =0.1 3", "\"0.100\""},
      {"div =1 =0", "error 200"},
      {"sqrt =-1", "error 207"},
      {"quad simpson 0", "error 200"},
  };
  std::vector<std::string> lines;
  for (const auto& exchange : exchanges) lines.push_back(exchange.line);
  // This refused line comes after the table's, so it alone accounts for exit code 1, and the loop
  // over the exchanges never reaches it.
  lines.push_back("add =abc =1");
  const ToolRun run = run_real6_eval_lines(lines, {"--decimal"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), lines.size());
  for (std::size_t i = 0; i < std::size(exchanges); ++i) {
    EXPECT_EQ(run.lines[i], exchanges[i].answer) << exchanges[i].line;
  }
  EXPECT_EQ(run.lines.back().rfind("bad input: ", 0), 0u) << run.lines.back();
  // The refusal is an answer line on standard output, in step with the input, and leaves nothing
  // on standard error.
  EXPECT_EQ(run.standard_error, "");
}

TEST(Real6EvalOptions, HelpAndVersionAnswerWithoutReadingTheInput) {
  const ToolRun help = run_real6_eval("int 1\n", {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], "Aufruf: real6_eval [OPTION]");
  // Joining with line ends lets the search for "810000000000\n", the answer "int 1" would get,
  // match only at the end of a line.
  std::string text;
  for (const std::string& line : help.lines) text += line + "\n";
  for (const char* named : {"--decimal", "--help", "--version", "quad", "series", "=-50"}) {
    EXPECT_NE(text.find(named), std::string::npos) << named << " missing from\n" << text;
  }
  EXPECT_EQ(text.find("810000000000\n"), std::string::npos) << "no answer to the input";

  const ToolRun version = run_real6_eval("int 1\n", {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  ASSERT_FALSE(version.lines.empty());
  EXPECT_EQ(version.lines[0], std::string("real6_eval (numdemo) ") + numdemo::project_version);
}

TEST(Real6EvalOptions, AnUnknownOptionOrAnArgumentIsRefusedWithOneLineAndExitCode2) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--frobnicate"}, {"-d"}, {"add"}, {"--decimal", "--hex"}, {"--decimal", "extra"}}) {
    const ToolRun run = run_real6_eval("int 1\n", arguments);
    // The offending argument is the last in every list, also where a valid --decimal precedes it.
    const std::string& refused = arguments.back();
    EXPECT_EQ(run.exit_code, 2) << refused;
    EXPECT_TRUE(run.lines.empty()) << refused;
    const std::string& error = run.standard_error;
    // The first line end must be the last character. Empty text is caught by the prefix check that
    // follows.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_EQ(error.rfind("real6_eval: ", 0), 0u) << error;
    EXPECT_NE(error.find(refused), std::string::npos) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
  }
}

TEST(Real6EvalOptions, AnUnambiguousPrefixOfDecimalCounts) {
  const ToolRun run = run_real6_eval("int 2\n", {"--dec"});
  EXPECT_EQ(run.exit_code, 0);
  // Without the option taking effect the answer would be the bytes 820000000000.
  EXPECT_EQ(run.lines, std::vector<std::string>{" 2.0000000E+00"});
}

}  // namespace
