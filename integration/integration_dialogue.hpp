// The dialogue that all four integration programs share: read n, compute both sums with the
// program's rule, print them and offer another calculation.
#pragma once

#include "integration/program_texts.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

// One calculation per pass on a cleared screen, until the answer 'n' ends the program with exit
// code 0 and the last screen left standing. Runs on the program-wide Console, which must have
// been started.
[[noreturn]] void run_integration_dialogue(const ProgramTexts& texts, QuadratureRule rule);

}  // namespace integration
