// The quad command of real6_eval against Real6 values formed here, step by step, and against the
// texts the integration programs print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numdemo/real6.hpp"
#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::real;
using numdemo::Real6;
using numdemo::testing::from_hex;
using numdemo::testing::hex;
using numdemo::testing::run_real6_eval_lines;
using numdemo::testing::ToolRun;

std::string pair(Real6 f, Real6 g) {
  return hex(f) + " " + hex(g);
}

// Counts whose sums have at most one point, so that each result can be formed here from the
// integrands' definitions: f(x) = sqrt(1 - x*x) * 4, g(x) = exp(x) + 1.
TEST(Real6EvalQuad, AnswersTheBytesOfBothResults) {
  const Real6 zero = numdemo::real_zero;
  const Real6 one = numdemo::real_one;
  const Real6 two = real(2);
  const Real6 half = one / two;
  const Real6 f_half = numdemo::real_sqrt(one - half * half) * real(4);
  const Real6 g_half = numdemo::real_exp(half) + one;
  const Real6 g_one = numdemo::real_exp(one) + one;
  const Real6 step_32768 = from_hex("720000000080");

  const struct {
    std::string line;
    std::string answer;
  } exchanges[] = {
      // No interior point: (f(0) + f(1)) * 1 / 2 and (g(0) + g(1)) * 1 / 2.
      {"quad trapezoid 1", pair(two, (((two + two * zero) + g_one) * one) / two)},
      // The single interior point 0.5 with weight 4.
      {"quad simpson 2",
       pair(((((real(4) + real(4) * f_half) + two * zero) + zero) * half) / real(3),
            ((((two + real(4) * g_half) + two * zero) + g_one) * half) / real(3))},
      {"quad maclaurin 2", pair(two * (f_half * half), two * (g_half * half))},
      // The single point 1.
      {"quad rectangle 1", pair(zero, g_one * one)},
      // h = -2^-15 exactly, and no point summed: f gives 4 * h / 2 = -2^-14.
      {"quad trapezoid -32768",
       pair(from_hex("730000000080"), (((two + two * zero) + g_one) * step_32768) / two)},
      {"quad rectangle -1", pair(zero, zero)},
      {"quad maclaurin 0", "error 200"},
  };
  std::vector<std::string> lines;
  for (const auto& exchange : exchanges) lines.push_back(exchange.line);
  const ToolRun run = run_real6_eval_lines(lines);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.lines.size(), std::size(exchanges));
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    EXPECT_EQ(run.lines[i], exchanges[i].answer) << exchanges[i].line;
  }
}

// The answers decode to the values the programs print with nine decimals.
TEST(Real6EvalQuad, AnswersDecodeToThePrintedResults) {
  const struct {
    std::string line;
    std::string f;
    std::string g;
  } cases[] = {
      {"quad trapezoid 10", "3.104518326", "2.719713491"},
      {"quad simpson 1000", "3.141578130", "2.718281828"},
      {"quad maclaurin 5", "2.847673435", "2.017408623"},
      {"quad rectangle 19", "3.022153223", "2.763896402"},
  };
  std::vector<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  const ToolRun run = run_real6_eval_lines(lines);
  ASSERT_EQ(run.lines.size(), std::size(cases));
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    SCOPED_TRACE(cases[i].line + " answered " + run.lines[i]);
    ASSERT_EQ(run.lines[i].size(), 25u);
    ASSERT_EQ(run.lines[i][12], ' ');
    const Real6 f = from_hex(run.lines[i].substr(0, 12));
    const Real6 g = from_hex(run.lines[i].substr(13));
    EXPECT_EQ(numdemo::format_fixed(f, 9).view(), cases[i].f);
    EXPECT_EQ(numdemo::format_fixed(g, 9).view(), cases[i].g);
  }
}

TEST(Real6EvalQuad, RefusesBadLines) {
  const std::vector<std::string> lines = {
      "quad mid-point 4", "quad Trapezoid 4", "quad trapezoid 32768",
      "quad simpson 1.5", "quad rectangle",   "quad simpson 4 4",
  };
  const ToolRun run = run_real6_eval_lines(lines);
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(run.lines[i].rfind("bad input: ", 0), 0u) << lines[i] << " -> " << run.lines[i];
  }
}

}  // namespace
