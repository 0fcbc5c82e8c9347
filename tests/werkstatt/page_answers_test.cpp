// The module's answers as the pages read them: refusals as {"ok":false,...} with a German
// message, and doubles as their bits.
#include "werkstatt/page/page_answers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(WerkstattAnswers, RefusalsAreGermanAndCarryNoData) {
  for (const std::string& answer : {
           werkstatt::number_answer("v", "0,1"),
           werkstatt::number_answer("hex", "81"),
           werkstatt::flip_answer("810000000000", "48"),
           werkstatt::arithmetic_answer("pow", "1", "2"),
           werkstatt::arithmetic_answer("add", "1", "x"),
           werkstatt::SeriesAnswers().answer("fast", "1"),
           werkstatt::SeriesAnswers().answer("stable", "81"),
           werkstatt::SeriesAnswers().rows("0", "10"),
           werkstatt::quadrature_answer("mid-point", "f", "2"),
           werkstatt::quadrature_answer("simpson", "h", "2"),
           werkstatt::quadrature_answer("simpson", "f", "0"),
           werkstatt::quadrature_answer("simpson", "f", "32768"),
       }) {
    EXPECT_TRUE(answer.starts_with("{\"ok\":false,\"message\":\"")) << answer;
    EXPECT_TRUE(answer.ends_with("\"}")) << answer;
    EXPECT_EQ(count_of(answer, "\":"), 2) << answer;  // the two members alone
  }
  EXPECT_NE(werkstatt::arithmetic_answer("add", "1", "x").find("b: "), std::string::npos);
}

TEST(WerkstattAnswers, DoublesTravelAsTheirBits) {
  const std::string answer = werkstatt::quadrature_answer("rectangle", "g", "1");
  // n = 1: the one point 1 and h = 1, so the double sum is exp(1) + 1 itself.
  const double sum = std::exp(1.0) + 1.0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &sum, sizeof bits);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(bits));
  EXPECT_NE(answer.find("\"double\":\"#" + std::string(hex) + "\""), std::string::npos) << hex;
}

}  // namespace
