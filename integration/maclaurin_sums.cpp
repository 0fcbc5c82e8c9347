// maclaurin_sums: the midpoint sums over pairs of subintervals for f(x) = 4*sqrt(1-x^2) and
// g(x) = e^x + 1 on [0;1], whose sums approach pi and e as n grows.
#include "integration/integration_dialogue.hpp"
#include "numdemo/program.hpp"

int main() {
  numdemo::run_program([] {
    integration::run_integration_dialogue(integration::maclaurin_texts,
                                          integration::maclaurin_rule);
  });
}
