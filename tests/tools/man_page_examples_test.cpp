// The examples of the integration programs' man pages: every sum a page says its program shows
// for some n, in German and in English, is the text of real6_eval's answer for that rule and n
// with nine decimals, as the program writes it. A rule whose program has no parts for its pages
// fails, by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "integration/quadrature_rules.hpp"
#include "tools/real6_eval_runner.hpp"

namespace {

using numdemo::testing::read_whole_file;
using numdemo::testing::run_real6_eval_lines;

struct Example {
  std::string n;
  std::string f;
  std::string g;
};

// The sentences that give n with both sums (a line end may stand for any blank).
std::vector<Example> examples_in(const std::string& text) {
  static const std::regex patterns[] = {
      std::regex(
          R"(n = (-?\d+) zeigt(?:\s+das\s+Programm)?\s+für\s+f\s+den\s+Wert\s+(-?[0-9]+[.][0-9]+)\s+und\s+für\s+g\s+den\s+Wert\s+(-?[0-9]+[.][0-9]+))"),
      std::regex(
          R"(n = (-?\d+) (?:the\s+program\s+)?shows(?:\s+the\s+value)?\s+(-?[0-9]+[.][0-9]+)\s+for\s+f\s+and\s+(-?[0-9]+[.][0-9]+)\s+for\s+g)"),
      std::regex(
          R"(\(n = (-?\d+)\)\s+(?:zeigt|shows)\s+(-?[0-9]+[.][0-9]+)\s+(?:und|and)\s+(-?[0-9]+[.][0-9]+))"),
  };
  std::vector<Example> examples;
  for (const std::regex& pattern : patterns) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
      examples.push_back({(*match)[1], (*match)[2], (*match)[3]});
    }
  }
  return examples;
}

// The page as its parts give it: the example of n = 10 comes from the parts f_10 and g_10.
std::string page_text(const std::string& parts, bool german) {
  const std::regex part(R"(@@ (f_10|g_10)\n([^\n]*))");
  std::string f, g;
  for (auto match = std::sregex_iterator(parts.begin(), parts.end(), part);
       match != std::sregex_iterator(); ++match) {
    ((*match)[1] == "f_10" ? f : g) = (*match)[2];
  }
  return parts + (german ? "\nMit n = 10 zeigt das Programm für f den Wert " + f +
                               " und für g den Wert " + g + "."
                         : "\nWith n = 10 the program shows the value " + f + " for f and " + g +
                               " for g.");
}

TEST(ManPageExamples, EverySumAPageShowsIsTheProgramsOwn) {
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    for (const bool german : {true, false}) {
      const std::filesystem::path parts = std::filesystem::path(NUMDEMO_MAN_DIR) /
                                          (german ? "" : "en") / "parts" /
                                          (std::string(rule.program) + ".scd");
      SCOPED_TRACE(parts.string());
      ASSERT_TRUE(std::filesystem::exists(parts)) << rule.program << " has no man page parts";
      const std::vector<Example> examples =
          examples_in(page_text(read_whole_file(parts.c_str()), german));
      ASSERT_GE(examples.size(), 1u) << "n = 10 at least";
      std::vector<std::string> lines;
      for (const Example& example : examples) {
        lines.push_back("quad " + std::string(rule.name) + " " + example.n);
      }
      const auto sums = run_real6_eval_lines(lines);
      ASSERT_EQ(sums.lines.size(), examples.size());
      std::vector<std::string> texts;
      for (const std::string& answer : sums.lines) {
        texts.push_back("fix " + answer.substr(0, 12) + " 9");
        texts.push_back("fix " + answer.substr(13) + " 9");
      }
      const auto fixed = run_real6_eval_lines(texts);
      ASSERT_EQ(fixed.lines.size(), 2 * examples.size());
      for (std::size_t i = 0; i < examples.size(); ++i) {
        // fix answers the text in quotes.
        EXPECT_EQ("\"" + examples[i].f + "\"", fixed.lines[2 * i]) << "f, n = " << examples[i].n;
        EXPECT_EQ("\"" + examples[i].g + "\"", fixed.lines[2 * i + 1])
            << "g, n = " << examples[i].n;
      }
    }
  }
}

}  // namespace
