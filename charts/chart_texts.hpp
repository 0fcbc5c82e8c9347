// The five CSV texts of the charts, made with a reference for the exact columns: MpfrReference
// in numdemo_charts, the project's reference library in the page's chart module. Both write the
// same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_csv.hpp"
#include "charts/chart_rows.hpp"
#include "charts/exact_columns.hpp"

namespace charts {

struct ChartText {
  std::string_view file;  // quadrature.csv, ...
  std::string text;
};

// In the order of the files' description in chart_csv.hpp.
template <typename Reference>
std::vector<ChartText> chart_texts() {
  const std::vector<QuadratureRow> quadrature = exact_quadrature_rows<Reference>();
  return {
      {"quadrature.csv", quadrature_csv(quadrature)},
      {"crossover.csv", crossover_csv(crossover_rows(quadrature))},
      {"series.csv", series_csv(exact_series_rows<Reference>())},
      {"cancellation.csv", cancellation_csv(cancellation_rows<Reference>())},
      {"series_terms.csv", series_terms_csv(exact_series_term_rows<Reference>())},
  };
}

}  // namespace charts
