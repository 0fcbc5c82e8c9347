// The chart data for the web page: the same rows and the same CSV text as numdemo_charts, made
// by this WebAssembly module in the page. Each function answers a text that lives as long as the
// module; the first call computes it.
#include <string>

#include "charts/chart_csv.hpp"
#include "charts/chart_rows.hpp"

extern "C" {

const char* numdemo_chart_quadrature_csv() {
  static const std::string csv = charts::quadrature_csv(charts::quadrature_rows());
  return csv.c_str();
}

const char* numdemo_chart_series_csv() {
  static const std::string csv = charts::series_csv(charts::series_rows());
  return csv.c_str();
}

}  // extern "C"
