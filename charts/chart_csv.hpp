// The five CSV files of the charts, each with one header row, comma-separated, one line per row
// ending in LF.
//
//   quadrature.csv     rule,integrand,n,real6_hex,real6_text,double,real6_error,double_error,
//                      method_error,real6_rounding_error,double_rounding_error
//   crossover.csv      rule,integrand,type,measured_n,predicted_n
//   series.csv         method,x,real6_hex,real6_text,terms,real6_rel_error_percent,double,
//                      double_rel_error_percent,double_terms,real6_true_rel_error_percent,
//                      double_true_rel_error_percent,real6_cutoff_rel_error_percent,
//                      double_cutoff_rel_error_percent
//   cancellation.csv   x,max_term,exp_x,digits_lost
//   series_terms.csv   x,k,term_exact,real6_term_hex,real6_sum_hex,double_term,double_sum,
//                      exact_sum
//
// and beside them the rules of the programs' list, for the drawing script:
//
//   rules.csv          name,title,order_f,order_g   (the title in the legends; the orders of
//                      each rule's error in n for f and g)
//
// real6_hex: the six bytes in storage order as twelve upper-case hex digits. real6_text: the
// text the program shows, leading blanks trimmed (format_fixed with nine decimals for a sum;
// format_scientific in the table's field of 14 for a series value). The series' relative error
// in Real6 is the table's text too (field of 9), its term count the table's number. Doubles
// are written with 17 significant digits ("%.17g"), which gives each one back exactly. In
// series_terms.csv the fields of a type whose sum had already stopped at that k are empty.
//
// quadrature.csv's errors: real6_error and double_error the distance |sum - c| to c = pi or e;
// method_error, real6_rounding_error and double_rounding_error signed, the rule without rounding
// minus c and each sum minus the rule without rounding (chart_rows.hpp's QuadratureSplit).
// crossover.csv: measured_n the smallest n of the grid from which |rounding error| > |method
// error| at every larger n of it too, empty where there is none; predicted_n (C / rho)^(1/p),
// rounded to a whole number (charts/crossover.hpp).
#pragma once

#include <string>
#include <vector>

#include "charts/chart_rows.hpp"
#include "numdemo/real6.hpp"

namespace charts {

inline constexpr std::string_view quadrature_header =
    "rule,integrand,n,real6_hex,real6_text,double,real6_error,double_error,method_error,"
    "real6_rounding_error,double_rounding_error";
inline constexpr std::string_view crossover_header = "rule,integrand,type,measured_n,predicted_n";
inline constexpr std::string_view series_header =
    "method,x,real6_hex,real6_text,terms,real6_rel_error_percent,double,"
    "double_rel_error_percent,double_terms,real6_true_rel_error_percent,"
    "double_true_rel_error_percent,real6_cutoff_rel_error_percent,"
    "double_cutoff_rel_error_percent";
inline constexpr std::string_view cancellation_header = "x,max_term,exp_x,digits_lost";
inline constexpr std::string_view series_terms_header =
    "x,k,term_exact,real6_term_hex,real6_sum_hex,double_term,double_sum,exact_sum";
inline constexpr std::string_view rules_header = "name,title,order_f,order_g";

std::string quadrature_csv(const std::vector<QuadratureRow>& rows);
std::string crossover_csv(const std::vector<CrossoverRow>& rows);
std::string series_csv(const std::vector<SeriesRow>& rows);
std::string cancellation_csv(const std::vector<CancellationRow>& rows);
std::string series_terms_csv(const std::vector<SeriesTermRow>& rows);
// The rules of integration/quadrature_rules.hpp, in their order.
std::string rules_csv();

// "%.17g".
std::string double_text(double value);

}  // namespace charts
