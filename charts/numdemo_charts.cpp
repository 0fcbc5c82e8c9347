// numdemo_charts: the data of the charts, from the very code the programs run.
//
// Usage: numdemo_charts DIR
//
// Creates DIR where it is missing and writes five files of data into it (columns in
// chart_csv.hpp):
//
//   quadrature.csv    the four rules for f (integral pi) and g (integral e), for every even n
//                     from 2 to 64 and then 100 even n spaced evenly in log n up to 32766: the
//                     Real6 result of the program (h = 1 / real(n), the rule's own function),
//                     the same rule in IEEE double (the same template, h = 1.0 / n), and the
//                     error of each against the integral; then that error split by its causes:
//                     the method's, the rule without rounding minus the integral, and each
//                     type's rounding, its result minus the rule without rounding.
//   crossover.csv     for each rule, integrand and type: the n of the grid from which its
//                     rounding error stays above the method error, and the n where the method
//                     error's law C·n^-p meets the median rounding error.
//   series.csv        both methods of exp_series for x = -50, -49.5, ..., 80 (the typed text,
//                     read by parse_real as the table screen reads it): the Real6 series value,
//                     its term count and its relative error in per cent as the table shows
//                     them, and the same method in double with its relative error; then the
//                     double method's term count and the exact errors below.
//   cancellation.csv  for the same x: the largest term of the direct sum in magnitude, e^x and
//                     log10 of their ratio, the decimal digits lost to cancellation (0 for
//                     x >= 0, where every term is positive).
//   series_terms.csv  the direct sum at x = -20 and -50 term by term, as the program forms it
//                     in Real6 and in double, beside the exact term and the exact partial sum
//                     (the sum without rounding, which at the last k is what the cut-off leaves).
//
// and rules.csv beside them, the rules of the programs' list with their titles and the orders
// of their errors, which charts/draw_charts.gnuplot draws by.
//
// How the errors are computed:
//   real6_error, double_error   |result - c| with c = pi or e, in double. A Real6 result is
//       first converted to double, which is exact. c is held as two doubles hi + lo (107 bits),
//       and the error is |(result - hi) - lo|: the first difference is exact for results within
//       a factor 2 of c (Sterbenz), so the error carries one rounding, far below the smallest
//       error that double's own sums reach (about 1E-16 relative to the error itself).
//   method_error, real6_rounding_error, double_rounding_error   the rule without rounding, the
//       rule's own formula at the exact points i / n, summed in MPFR at 256 bits
//       (charts/mpfr_rule_without_rounding.cpp), minus c; each result minus it.
//   real6_rel_error_percent     in Real6, as the table screen does: |e - s| * 100 / e with
//       e = real_exp(x), each step a Real6 operation; written as the table's text.
//   double_rel_error_percent    in double, the same template with e = exp(x) from the C
//       library: |e - s| * 100 / e.
//   *_true_rel_error_percent    |e^x - s| * 100 / e^x against the exact e^x, for the value s
//       of each type.
//   *_cutoff_rel_error_percent  the same for the method summed without rounding, with the term
//       count of that type's run: the direct sum 1 + x + ... + x^n/n!, or the stable method's
//       sum of the halved argument squared back, as exact fractions (charts/exact_series.hpp).
// Every exact value (charts/exact_columns.hpp, with GMP and MPFR: charts/mpfr_reference.hpp) is
// rounded once to the nearest double.
//
// Exit code 0 when all files are written; 1 when a file cannot be written, with a message on
// standard error; 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "charts/chart_texts.hpp"
#include "charts/mpfr_reference.hpp"

namespace {

constexpr std::string_view usage = "Aufruf: numdemo_charts VERZEICHNIS\n";

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "numdemo_charts: %s kann nicht geschrieben werden\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(usage.data(), stdout);
    std::fputs(
        "Schreibt quadrature.csv, crossover.csv, series.csv, cancellation.csv und\n"
        "series_terms.csv mit den Real6-Werten der Programme, denselben Formeln in double und\n"
        "den exakten Werten in das Verzeichnis, und rules.csv mit den Regeln der Programme.\n",
        stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "numdemo_charts: %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  try {
    for (const charts::ChartText& chart : charts::chart_texts<charts::MpfrReference>()) {
      if (!write_file(directory / chart.file, chart.text)) return 1;
    }
    return write_file(directory / "rules.csv", charts::rules_csv()) ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "numdemo_charts: %s\n", failure.what());
    return 1;
  }
}
