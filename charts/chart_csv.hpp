// The two CSV files of the charts, each with one header row, comma-separated, one line per row
// ending in LF.
//
//   quadrature.csv  rule,integrand,n,real6_hex,real6_text,double,real6_error,double_error
//   series.csv      method,x,real6_hex,real6_text,terms,real6_rel_error_percent,double,
//                   double_rel_error_percent
//
// real6_hex: the six bytes in storage order as twelve upper-case hex digits. real6_text: the
// text the program shows, leading blanks trimmed (format_fixed with nine decimals for a sum;
// format_scientific in the table's field of 14 for a series value). The series' relative error
// in Real6 is the table's text too (field of 9), its term count the table's number. Doubles
// are written with 17 significant digits ("%.17g"), which gives each one back exactly.
#pragma once

#include <string>
#include <vector>

#include "charts/chart_rows.hpp"
#include "numdemo/real6.hpp"

namespace charts {

inline constexpr std::string_view quadrature_header =
    "rule,integrand,n,real6_hex,real6_text,double,real6_error,double_error";
inline constexpr std::string_view series_header =
    "method,x,real6_hex,real6_text,terms,real6_rel_error_percent,double,"
    "double_rel_error_percent";

std::string quadrature_csv(const std::vector<QuadratureRow>& rows);
std::string series_csv(const std::vector<SeriesRow>& rows);

// "%.17g".
std::string double_text(double value);

}  // namespace charts
