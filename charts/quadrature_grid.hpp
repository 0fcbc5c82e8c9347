// The n of the quadrature charts, the grid on which quadrature.csv and crossover.csv are taken
// and on which quadratur.html draws a rule's errors.
#pragma once

#include <cstdint>
#include <vector>

namespace charts {

// Every even n from 2 to 64, then 100 even n spaced evenly in log n from above 64 up to 32766.
// Even, so that the Simpson and MacLaurin sums are what their names say.
std::vector<std::int16_t> quadrature_counts();

}  // namespace charts
