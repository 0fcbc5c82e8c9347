// maclaurin_sums: the midpoint sums over pairs of subintervals for f(x) = 4*sqrt(1-x^2) and
// g(x) = e^x + 1 on [0;1], whose sums approach pi and e as n grows.
#include <string>

#include "integration/integration_dialogue.hpp"
#include "integration/program_help.hpp"
#include "numdemo/program.hpp"

int main(int argc, char** argv) {
  static const std::string help =
      std::string(
          "Zeigt die MacLaurin-Summen (Mittelpunkte je zweier Teilintervalle, n gerade)\n") +
      std::string(integration::functions_help);
  numdemo::run_program(
      argc, argv, {.name = "maclaurin_sums", .help = help, .keys = integration::keys_help}, [] {
        integration::run_integration_dialogue(integration::maclaurin_texts,
                                              integration::maclaurin_rule);
      });
}
