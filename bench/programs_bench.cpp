// The programs' own work: a whole quadrature at the largest n a student can type, for every rule
// of the list, and one row of the e^x table with the direct series at x = 80, the longest sum
// the table computes.
//
// The Real6 side calls the programs' functions. The MPFR-40 side runs the very same templates in
// MPFR at 40 bits (mpfr40_number.hpp): the same operations in the same order, so the ratio is
// that of the arithmetic alone. Before timing, each pair is compared: a number type whose
// operations had gone wrong would time something else, and the benchmark then reports an error
// instead of a number.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "benchmark_groups.hpp"
#include "mpfr40_number.hpp"
#include "operands.hpp"

#if __has_include("integration/quadrature_rules.hpp")
#include "integration/quadrature_rules.hpp"
#define NUMDEMO_BENCH_HAS_RULES 1
#endif
#if __has_include("exp_series/series_methods.hpp")
#include "exp_series/series_method_templates.hpp"
#include "exp_series/series_methods.hpp"
#define NUMDEMO_BENCH_HAS_SERIES 1
#endif

namespace bench {

namespace {

using numdemo::real;
using numdemo::Real6;

// Real6 and MPFR-40 round differently in places (the shortened product, sqrt within one unit),
// so results differ in the last bits; a wrong formula differs by far more (the trapezoid and
// rectangle sums for f already differ by 6E-5 at n = 32767).
constexpr double agreement = 1e-7;

bool agree(Real6 a, const Mpfr40Number& b) {
  const double x = to_double(a);
  const double y = mpfr_get_d(b.get(), MPFR_RNDN);
  return std::fabs(x - y) <= agreement * std::fabs(y);
}

#ifdef NUMDEMO_BENCH_HAS_RULES

constexpr std::int16_t largest_n = 32767;

// What the program runs, the rule's Real6 instance with the dialogue's step; and the same
// template in MPFR-40.
integration::QuadratureResults program_quadrature(std::size_t rule, std::int16_t n) {
  return integration::program_rule(rule)(n, integration::generic::step_width<Real6>(n));
}
integration::QuadraturePair<Mpfr40Number> mpfr_quadrature(std::size_t rule, std::int16_t n) {
  return integration::program_sums(rule, n, integration::generic::step_width<Mpfr40Number>(n));
}

void register_quadrature(std::size_t rule) {
  const std::string name = "quad/" + std::string(integration::quadrature_rules[rule].name);
  benchmark::RegisterBenchmark((name + "/real6").c_str(), [=](benchmark::State& state) {
    const std::int16_t n = opaque(largest_n);
    for (auto _ : state) {
      integration::QuadratureResults results = program_quadrature(rule, n);
      benchmark::DoNotOptimize(results);
    }
  });
  benchmark::RegisterBenchmark((name + "/mpfr40").c_str(), [=](benchmark::State& state) {
    const std::int16_t n = opaque(largest_n);
    const integration::QuadraturePair<Mpfr40Number> sums = mpfr_quadrature(rule, n);
    const integration::QuadratureResults reference = program_quadrature(rule, n);
    if (!agree(reference.result_f, sums.result_f) || !agree(reference.result_g, sums.result_g)) {
      state.SkipWithError("MPFR-40 does not give the program's rule");
      return;
    }
    for (auto _ : state) {
      integration::QuadraturePair<Mpfr40Number> results = mpfr_quadrature(rule, n);
      benchmark::DoNotOptimize(results.result_f.get());
      benchmark::DoNotOptimize(results.result_g.get());
    }
  });
}

#endif  // NUMDEMO_BENCH_HAS_RULES

#ifdef NUMDEMO_BENCH_HAS_SERIES

void row_unstable_80_real6(benchmark::State& state) {
  const Real6 x = Real6::from_word(opaque(real(80).word()));
  std::int16_t terms = 0;
  for (auto _ : state) {
    exp_series::SeriesResult sum = exp_series::exp_series_unstable(x);
    benchmark::DoNotOptimize(sum);
    terms = sum.term_count;
  }
  state.counters["terms"] = terms;
}

void row_unstable_80_mpfr(benchmark::State& state) {
  const Real6 x6 = Real6::from_word(opaque(real(80).word()));
  const Mpfr40Number x = mpfr40_of(x6);
  const auto series = exp_series::generic::exp_series_unstable(x);
  const exp_series::SeriesResult reference = exp_series::exp_series_unstable(x6);
  if (series.term_count != reference.term_count || !agree(reference.value, series.value)) {
    state.SkipWithError("MPFR-40 does not give the program's series");
    return;
  }
  for (auto _ : state) {
    auto sum = exp_series::generic::exp_series_unstable(x);
    benchmark::DoNotOptimize(sum.value.get());
  }
  state.counters["terms"] = series.term_count;
}

#endif  // NUMDEMO_BENCH_HAS_SERIES

}  // namespace

void register_program_benchmarks() {
#ifdef NUMDEMO_BENCH_HAS_RULES
  for (std::size_t rule = 0; rule < integration::quadrature_rules.size(); ++rule) {
    register_quadrature(rule);
  }
#endif
#ifdef NUMDEMO_BENCH_HAS_SERIES
  benchmark::RegisterBenchmark("row/exp_unstable_80/real6", row_unstable_80_real6);
  benchmark::RegisterBenchmark("row/exp_unstable_80/mpfr40", row_unstable_80_mpfr);
#endif
}

}  // namespace bench
