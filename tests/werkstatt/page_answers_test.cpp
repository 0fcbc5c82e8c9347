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
           werkstatt::quadrature_answer("simpson", "f", "65536"),
           werkstatt::quadrature_answer("simpson", "f", "10,5"),
           werkstatt::quadrature_answer("simpson", "f", "  "),
           werkstatt::quadrature_answer("simpson", "f", "2147483648"),
           werkstatt::QuadratureGridAnswers().answer("simpson", "h", "0", "100"),
           werkstatt::QuadratureGridAnswers().answer("simpson", "f", "-1", "100"),
           werkstatt::QuadratureGridAnswers().answer("simpson", "f", "0", "0"),
       }) {
    EXPECT_TRUE(answer.starts_with("{\"ok\":false,\"message\":\"")) << answer;
    EXPECT_TRUE(answer.ends_with("\"}")) << answer;
    EXPECT_EQ(count_of(answer, "\":"), 2) << answer;  // the two members alone
  }
  EXPECT_NE(werkstatt::arithmetic_answer("add", "1", "x").find("b: "), std::string::npos);
}

// The field reads n as the programs' read_integer does: blanks around the number, a sign, "$"
// and hexadecimal digits, 32-bit values cut to their low 16 bits, the rest of the line passed
// over; the answer says what the program did beyond reading a plain number.
TEST(WerkstattAnswers, QuadratureReadsNAsTheProgramsDo) {
  const struct {
    const char* typed;
    const char* n;
    const char* note;
  } cases[] = {
      {"  7  ", "\"n\":7,", "\"input_note\":\"\""},
      {"-1", "\"n\":-1,", "\"input_note\":\"\""},
      {"32767", "\"n\":32767,", "\"input_note\":\"\""},
      {"40000", "\"n\":-25536,",
       "\"input_note\":\"Von „40000“ behält das Programm die unteren 16 Bit: n = −25536.\""},
      {"65535", "\"n\":-1,", "unteren 16 Bit: n = −1."},
      {"-32768", "\"n\":-32768,", "\"input_note\":\"\""},
      {"$FF", "\"n\":255,", "\"input_note\":\"„$FF“ ist hexadezimal: n = 255.\""},
      {"10 20", "\"n\":10,",
       "\"input_note\":\"Den Rest der Zeile („20“) überliest das Programm.\""},
  };
  for (const auto& [typed, n, note] : cases) {
    const std::string answer = werkstatt::quadrature_answer("trapezoid", "f", typed);
    EXPECT_NE(answer.find(n), std::string::npos) << typed << ": " << answer.substr(0, 200);
    EXPECT_NE(answer.find(note), std::string::npos) << typed << ": " << answer.substr(0, 200);
  }
  EXPECT_NE(werkstatt::quadrature_answer("trapezoid", "f", "65536").find("unteren 16 Bit: n = 0."),
            std::string::npos);
  EXPECT_NE(werkstatt::quadrature_answer("trapezoid", "f", "10,5").find("Laufzeitfehler 106"),
            std::string::npos);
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
