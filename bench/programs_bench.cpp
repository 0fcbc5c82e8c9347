// The programs' own work: a whole quadrature at the largest n a student can type, and one row
// of the e^x table with the direct series at x = 80, the longest sum the table computes.
//
// The Real6 side calls the programs' functions. The MPFR-40 side is the same formulas with the
// same operations in the same order (x*x, 1 - x*x, sqrt, * 4; exp, + 1; points i*h + 0; the
// closing formulas in their association), so the ratio is that of the arithmetic alone. Before
// timing, each pair is compared: a mirror that has drifted from the program's formula would
// time something else, and the benchmark then reports an error instead of a number.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "benchmark_groups.hpp"
#include "operands.hpp"

#if __has_include("integration/quadrature_rules.hpp")
#include "integration/quadrature_rules.hpp"
#define NUMDEMO_BENCH_HAS_RULES 1
#endif
#if __has_include("exp_series/series_methods.hpp")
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

bool agree(Real6 a, mpfr_srcptr b) {
  const double x = to_double(a);
  const double y = mpfr_get_d(b, MPFR_RNDN);
  return std::fabs(x - y) <= agreement * std::fabs(y);
}

#ifdef NUMDEMO_BENCH_HAS_RULES

constexpr std::int16_t largest_n = 32767;

enum class Rule { trapezoid, simpson, maclaurin, rectangle };

// The scratch numbers of one quadrature, initialised once so that the timed loop allocates
// nothing.
struct MpfrQuadrature {
  Mpfr40 h, x, square, complement, root, exponential, value;
  Mpfr40 sum_f, sum_g, sum_f_even, sum_g_even, result_f, result_g, weighted;

  // 4 * sqrt(1 - x*x)
  void integrand_f(mpfr_ptr out, mpfr_srcptr at) {
    mpfr_mul(square.get(), at, at, MPFR_RNDN);
    mpfr_ui_sub(complement.get(), 1, square.get(), MPFR_RNDN);
    mpfr_sqrt(root.get(), complement.get(), MPFR_RNDN);
    mpfr_mul_ui(out, root.get(), 4, MPFR_RNDN);
  }
  // e^x + 1
  void integrand_g(mpfr_ptr out, mpfr_srcptr at) {
    mpfr_exp(exponential.get(), at, MPFR_RNDN);
    mpfr_add_ui(out, exponential.get(), 1, MPFR_RNDN);
  }
  // i * h + 0
  void grid_point(std::int32_t i) {
    mpfr_mul_si(x.get(), h.get(), i, MPFR_RNDN);
    mpfr_add_ui(x.get(), x.get(), 0, MPFR_RNDN);
  }
  // sum := f(x) + sum and the same for g, at the point just formed.
  void add_point(mpfr_ptr to_f, mpfr_ptr to_g) {
    integrand_f(value.get(), x.get());
    mpfr_add(to_f, value.get(), to_f, MPFR_RNDN);
    integrand_g(value.get(), x.get());
    mpfr_add(to_g, value.get(), to_g, MPFR_RNDN);
  }

  // ((f(0) + 2 * sum) + f(1)) * h / 2
  template <class Integrand>
  void close_trapezoid(mpfr_ptr out, mpfr_srcptr sum, Integrand integrand) {
    mpfr_mul_ui(weighted.get(), sum, 2, MPFR_RNDN);
    mpfr_set_ui(x.get(), 0, MPFR_RNDN);
    (this->*integrand)(out, x.get());
    mpfr_add(out, out, weighted.get(), MPFR_RNDN);
    mpfr_set_ui(x.get(), 1, MPFR_RNDN);
    (this->*integrand)(value.get(), x.get());
    mpfr_add(out, out, value.get(), MPFR_RNDN);
    mpfr_mul(out, out, h.get(), MPFR_RNDN);
    mpfr_div_ui(out, out, 2, MPFR_RNDN);
  }
  // ((((f(0) + 4 * odd) + 2 * even) + f(1)) * h) / 3
  template <class Integrand>
  void close_simpson(mpfr_ptr out, mpfr_srcptr odd, mpfr_srcptr even, Integrand integrand) {
    mpfr_set_ui(x.get(), 0, MPFR_RNDN);
    (this->*integrand)(out, x.get());
    mpfr_mul_ui(weighted.get(), odd, 4, MPFR_RNDN);
    mpfr_add(out, out, weighted.get(), MPFR_RNDN);
    mpfr_mul_ui(weighted.get(), even, 2, MPFR_RNDN);
    mpfr_add(out, out, weighted.get(), MPFR_RNDN);
    mpfr_set_ui(x.get(), 1, MPFR_RNDN);
    (this->*integrand)(value.get(), x.get());
    mpfr_add(out, out, value.get(), MPFR_RNDN);
    mpfr_mul(out, out, h.get(), MPFR_RNDN);
    mpfr_div_ui(out, out, 3, MPFR_RNDN);
  }

  void run(Rule rule, std::int16_t n) {
    mpfr_set_ui(h.get(), 1, MPFR_RNDN);
    mpfr_div_si(h.get(), h.get(), n, MPFR_RNDN);
    for (mpfr_ptr sum : {sum_f.get(), sum_g.get(), sum_f_even.get(), sum_g_even.get()}) {
      mpfr_set_zero(sum, 1);
    }
    const std::int32_t last = rule == Rule::rectangle ? n : std::int32_t{n} - 1;
    const std::int32_t step = rule == Rule::maclaurin ? 2 : 1;
    for (std::int32_t i = 1; i <= last; i += step) {
      grid_point(i);
      if (rule == Rule::simpson && i % 2 == 0) {
        add_point(sum_f_even.get(), sum_g_even.get());
      } else {
        add_point(sum_f.get(), sum_g.get());
      }
    }
    switch (rule) {
      case Rule::trapezoid:
        close_trapezoid(result_f.get(), sum_f.get(), &MpfrQuadrature::integrand_f);
        close_trapezoid(result_g.get(), sum_g.get(), &MpfrQuadrature::integrand_g);
        break;
      case Rule::simpson:
        close_simpson(result_f.get(), sum_f.get(), sum_f_even.get(), &MpfrQuadrature::integrand_f);
        close_simpson(result_g.get(), sum_g.get(), sum_g_even.get(), &MpfrQuadrature::integrand_g);
        break;
      case Rule::maclaurin:  // 2 * (sum * h)
        for (auto [out, sum] :
             {std::pair{result_f.get(), sum_f.get()}, std::pair{result_g.get(), sum_g.get()}}) {
          mpfr_mul(out, sum, h.get(), MPFR_RNDN);
          mpfr_mul_ui(out, out, 2, MPFR_RNDN);
        }
        break;
      case Rule::rectangle:  // sum * h
        mpfr_mul(result_f.get(), sum_f.get(), h.get(), MPFR_RNDN);
        mpfr_mul(result_g.get(), sum_g.get(), h.get(), MPFR_RNDN);
        break;
    }
  }
};

integration::QuadratureRule program_rule(Rule rule) {
  switch (rule) {
    case Rule::trapezoid:
      return integration::trapezoid_rule;
    case Rule::simpson:
      return integration::simpson_rule;
    case Rule::maclaurin:
      return integration::maclaurin_rule;
    case Rule::rectangle:
      break;
  }
  return integration::rectangle_rule;
}

// The program's step: real(n) and one division, as the dialogue forms it.
Real6 program_step(std::int16_t n) {
  return numdemo::real_one / real(n);
}

void register_quadrature(const std::string& name, Rule rule) {
  benchmark::RegisterBenchmark(("quad/" + name + "/real6").c_str(), [=](benchmark::State& state) {
    const std::int16_t n = opaque(largest_n);
    const integration::QuadratureRule run = program_rule(rule);
    for (auto _ : state) {
      integration::QuadratureResults results = run(n, program_step(n));
      benchmark::DoNotOptimize(results);
    }
  });
  benchmark::RegisterBenchmark(("quad/" + name + "/mpfr40").c_str(), [=](benchmark::State& state) {
    const std::int16_t n = opaque(largest_n);
    MpfrQuadrature q;
    q.run(rule, n);
    const integration::QuadratureResults reference = program_rule(rule)(n, program_step(n));
    if (!agree(reference.result_f, q.result_f.get()) ||
        !agree(reference.result_g, q.result_g.get())) {
      state.SkipWithError("the MPFR formula does not match the program's rule");
      return;
    }
    for (auto _ : state) {
      q.run(rule, n);
      benchmark::DoNotOptimize(q.result_f.get());
      benchmark::DoNotOptimize(q.result_g.get());
    }
  });
}

#endif  // NUMDEMO_BENCH_HAS_RULES

#ifdef NUMDEMO_BENCH_HAS_SERIES

// The direct series as exp_series_unstable sums it: term := (term * x) / n, sum := sum + term,
// until |term| <= the Real6 nearest 1E-6. Returns the number of terms.
struct MpfrUnstableSeries {
  Mpfr40 sum, term, threshold;
  MpfrUnstableSeries() { to_mpfr(exp_series::term_threshold, threshold.get()); }

  std::int16_t run(mpfr_srcptr x) {
    mpfr_set_ui(sum.get(), 1, MPFR_RNDN);
    mpfr_set_ui(term.get(), 1, MPFR_RNDN);
    std::int16_t count = 0;
    do {
      ++count;
      mpfr_mul(term.get(), term.get(), x, MPFR_RNDN);
      mpfr_div_si(term.get(), term.get(), count, MPFR_RNDN);
      mpfr_add(sum.get(), sum.get(), term.get(), MPFR_RNDN);
    } while (mpfr_cmpabs(term.get(), threshold.get()) > 0);
    return count;
  }
};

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
  Mpfr40 x;
  to_mpfr(x6, x.get());
  MpfrUnstableSeries series;
  const std::int16_t terms = series.run(x.get());
  const exp_series::SeriesResult reference = exp_series::exp_series_unstable(x6);
  if (terms != reference.term_count || !agree(reference.value, series.sum.get())) {
    state.SkipWithError("the MPFR loop does not match the program's series");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(series.run(x.get()));
    benchmark::DoNotOptimize(series.sum.get());
  }
  state.counters["terms"] = terms;
}

#endif  // NUMDEMO_BENCH_HAS_SERIES

}  // namespace

void register_program_benchmarks() {
#ifdef NUMDEMO_BENCH_HAS_RULES
  register_quadrature("trapezoid", Rule::trapezoid);
  register_quadrature("simpson", Rule::simpson);
  register_quadrature("maclaurin", Rule::maclaurin);
  register_quadrature("rectangle", Rule::rectangle);
#endif
#ifdef NUMDEMO_BENCH_HAS_SERIES
  benchmark::RegisterBenchmark("row/exp_unstable_80/real6", row_unstable_80_real6);
  benchmark::RegisterBenchmark("row/exp_unstable_80/mpfr40", row_unstable_80_mpfr);
#endif
}

}  // namespace bench
