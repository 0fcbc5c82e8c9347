// Writes the rules of quadrature_rules.hpp for everything outside C++ that shows them (the
// Diagramme and Werkstatt pages and their tests): one JSON object a line, in the list's order,
// with what those pages need of each rule.
//
//   write_rule_list OUTPUT.json PROGRAM...
//
// PROGRAM... is the build's list of programs (NUMDEMO_PROGRAMS); a rule whose program is not in
// it stops the build, naming both.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "integration/quadrature_rules.hpp"

namespace {

std::string quoted(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string number(integration::Fraction fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g",
                static_cast<double>(fraction.numerator) / fraction.denominator);
  return text;
}

std::string rule_object(const integration::RuleFacts& rule) {
  return "{\"name\": " + quoted(rule.name) + ", \"program\": " + quoted(rule.program) +
         ", \"title\": " + quoted(rule.short_title) +
         ", \"chart_title\": " + quoted(rule.chart_title) +
         ", \"order\": {\"f\": " + number(rule.order_f) + ", \"g\": " + number(rule.order_g) +
         "}, \"odd_count_note\": " + quoted(rule.odd_count_note) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: write_rule_list OUTPUT.json PROGRAM...\n", stderr);
    return 2;
  }
  const std::vector<std::string_view> programs(argv + 2, argv + argc);
  std::string json = "[\n";
  for (const integration::RuleFacts& rule : integration::quadrature_rules) {
    bool listed = false;
    for (const std::string_view program : programs) listed = listed || program == rule.program;
    if (!listed) {
      std::fprintf(stderr,
                   "write_rule_list: the rule %.*s names the program %.*s, which "
                   "NUMDEMO_PROGRAMS in the top CMakeLists.txt does not list\n",
                   static_cast<int>(rule.name.size()), rule.name.data(),
                   static_cast<int>(rule.program.size()), rule.program.data());
      return 1;
    }
    json += (json.size() > 2 ? ",\n" : "") + rule_object(rule);
  }
  json += "\n]\n";
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(json.data(), 1, json.size(), out) != json.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
