// trapezoid_sums: the composite trapezoid rule for f(x) = 4*sqrt(1-x^2) and g(x) = e^x + 1 on
// [0;1], whose sums approach pi and e as n grows.
#include <string>

#include "integration/integration_dialogue.hpp"
#include "integration/program_help.hpp"
#include "numdemo/program.hpp"

int main(int argc, char** argv) {
  static const std::string help =
      std::string("Zeigt die Trapez-Summen (zusammengesetzte Trapezregel)\n") +
      std::string(integration::functions_help);
  numdemo::run_program(
      argc, argv, {.name = "trapezoid_sums", .help = help, .keys = integration::keys_help}, [] {
        integration::run_integration_dialogue(integration::trapezoid_texts,
                                              integration::trapezoid_rule);
      });
}
