// The two text conversions a screen needs: a typed argument into a Real6, and a result into its
// fixed form with nine decimals. Each implementation reads or writes the same texts and values:
// parse_real against mpfr_strtofr and strtod, format_fixed against mpfr_snprintf and snprintf.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmark_groups.hpp"
#include "numdemo/real6_text.hpp"
#include "operands.hpp"

namespace bench {

namespace {

using numdemo::Real6;

// What a student types: the table's arguments, steps and constants, short and long.
const std::vector<std::string>& typed_texts() {
  static const std::vector<std::string> texts = {
      "80",    "-50",       "1",       "0.5",          "-12.5",      "3.14159265358",
      "0.001", "2.7182818", "1e-5",    "-0.000123",    "12345.6789", "80.0000000001",
      "1E+2",  "0.1",       "-7.25e1", "6.0221408e23",
  };
  return texts;
}

// Results as the integration programs print them: a few units either side of pi and e, and
// values over the magnitudes that the nine decimals still show.
const OperandSet& printed_values() {
  static const OperandSet set = [] {
    std::vector<Real6> values;
    for (int i = 0; i < 64; ++i) values.push_back(random_real6(120, 140, true));
    return OperandSet(values);
  }();
  return set;
}

constexpr int decimals = 9;

void parse_with_real6(benchmark::State& state) {
  const auto& texts = typed_texts();
  for (const std::string& text : texts) {
    if (numdemo::parse_real(text).position != 0) {
      state.SkipWithError(("parse_real refuses " + text).c_str());
      return;
    }
  }
  for (auto _ : state) {
    for (const std::string& text : texts) {
      numdemo::ParsedReal parsed = numdemo::parse_real(text);
      benchmark::DoNotOptimize(parsed);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void parse_with_mpfr(benchmark::State& state) {
  const auto& texts = typed_texts();
  Mpfr40 value;
  for (auto _ : state) {
    for (const std::string& text : texts) {
      char* end = nullptr;
      mpfr_strtofr(value.get(), text.c_str(), &end, 10, MPFR_RNDN);
      benchmark::DoNotOptimize(value.get());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void parse_with_double(benchmark::State& state) {
  const auto& texts = typed_texts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      char* end = nullptr;
      double value = std::strtod(text.c_str(), &end);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void format_with_real6(benchmark::State& state) {
  const OperandSet& values = printed_values();
  for (auto _ : state) {
    for (const Real6 v : values.real6) {
      numdemo::Text text = numdemo::format_fixed(v, decimals);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void format_with_mpfr(benchmark::State& state) {
  const OperandSet& values = printed_values();
  char text[64];
  for (auto _ : state) {
    for (const Mpfr40& v : values.mpfr) {
      mpfr_snprintf(text, sizeof text, "%.9Rf", v.get());
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void format_with_double(benchmark::State& state) {
  const OperandSet& values = printed_values();
  char text[64];
  for (auto _ : state) {
    for (const double v : values.hardware) {
      std::snprintf(text, sizeof text, "%.9f", v);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

}  // namespace

void register_text_benchmarks() {
  benchmark::RegisterBenchmark("text/parse/real6", parse_with_real6);
  benchmark::RegisterBenchmark("text/parse/mpfr40", parse_with_mpfr);
  benchmark::RegisterBenchmark("text/parse/double", parse_with_double);
  benchmark::RegisterBenchmark("text/format/real6", format_with_real6);
  benchmark::RegisterBenchmark("text/format/mpfr40", format_with_mpfr);
  benchmark::RegisterBenchmark("text/format/double", format_with_double);
}

}  // namespace bench
