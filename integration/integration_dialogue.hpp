// The dialogue that all the integration programs share: read n, compute both sums with the
// program's rule, print them and offer another calculation.
#pragma once

#include <cstdint>

#include "integration/program_texts.hpp"
#include "integration/quadrature_rules.hpp"

namespace integration {

// The results are written with no padding and nine decimals: the text of format_fixed(v, 9).
inline constexpr std::int16_t result_width = 1;
inline constexpr std::int16_t result_decimals = 9;

// One calculation per pass on a cleared screen, until the answer 'n' ends the program with exit
// code 0 and the last screen left standing. Runs on the program-wide Console, which must have
// been started.
[[noreturn]] void run_integration_dialogue(const ProgramTexts& texts, QuadratureRule rule);

}  // namespace integration
