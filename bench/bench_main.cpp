// real6_bench: Real6 against MPFR-40 and the hardware, the programs' work and the terminal's
// bytes, in one run so that the ratios compare like with like.
//
//   build/bin/real6_bench --benchmark_min_time=0.2
//
// The console format ends with the side-by-side ratios and the goals. With another
// --benchmark_format the library's own reporter runs and the ratio summary is left out; use
// --benchmark_out=<file> for a machine-readable copy next to the summary.
#include <benchmark/benchmark.h>

#include <string_view>

#include "benchmark_groups.hpp"
#include "ratio_report.hpp"

int main(int argc, char** argv) {
  bool console_format = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--benchmark_format=") && argument != "--benchmark_format=console") {
      console_format = false;
    }
  }

  bench::register_operation_benchmarks();
  bench::register_text_benchmarks();
  bench::register_program_benchmarks();
  bench::register_terminal_benchmarks();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console_format) {
    bench::RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
