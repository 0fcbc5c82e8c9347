// The Real6 operations against MPFR at 40 bits and against the hardware's double.
//
// Latency: every result is the next operand of the same operation, so each step waits for the
// one before. The second operands come from prepared arrays and are chosen so that the chain
// stays in range without collapsing to a constant:
//   add        addends in cancelling pairs +r, -r with r > 0 (the chain wanders around its
//              start); the fixed order of the signs keeps branch mispredictions, which
//              random data measures in the throughput runs, out of the latency,
//   mul, div   factors near 1, alternately a and the Real6 nearest 1/a,
//   sqrt, exp  the result's fraction carried on with an exponent (and sign) from an array,
//              an exact rescaling, so the next argument is a fresh value in the wanted range.
// Throughput: the same operation over a few thousand independent operand pairs.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "benchmark_groups.hpp"
#include "operands.hpp"

namespace bench {

namespace {

using numdemo::real;
using numdemo::Real6;

constexpr std::size_t chain_operands = 1024;
constexpr std::size_t batch_size = 4096;

// --- Operand sets, built on first use -------------------------------------------------------

const OperandSet& cancelling_addends() {
  static const OperandSet set = [] {
    std::vector<Real6> values;
    for (std::size_t k = 0; k < chain_operands / 2; ++k) {
      const Real6 r = random_real6(126, 132, false);  // 1/8 <= r < 8
      values.push_back(r);
      values.push_back(r.with_sign_flipped());
    }
    return OperandSet(values);
  }();
  return set;
}

const OperandSet& near_one_factors() {
  static const OperandSet set = [] {
    std::vector<Real6> values;
    for (std::size_t k = 0; k < chain_operands / 2; ++k) {
      // 1 <= a < 1 + 1/16 with a full-width fraction, so the full product is taken.
      const std::uint64_t fraction = (operand_generator()() & Real6::fraction_mask) >> 4;
      const Real6 a = Real6::pack(false, 129, Real6::hidden_bit | fraction);
      values.push_back(a);
      values.push_back(numdemo::real_one / a);
    }
    return OperandSet(values);
  }();
  return set;
}

struct IndependentPairs {
  OperandSet first;
  OperandSet second;
};

// |a|, |b| in [2^-8, 2^8), either sign.
const IndependentPairs& independent_pairs() {
  static const IndependentPairs pairs = [] {
    std::vector<Real6> a;
    std::vector<Real6> b;
    for (std::size_t i = 0; i < batch_size; ++i) {
      a.push_back(random_real6(121, 136, true));
      b.push_back(random_real6(121, 136, true));
    }
    return IndependentPairs{OperandSet(a), OperandSet(b)};
  }();
  return pairs;
}

// Positive arguments over 2^-28 .. 2^32 for sqrt.
const OperandSet& sqrt_arguments() {
  static const OperandSet set = [] {
    std::vector<Real6> values;
    for (std::size_t i = 0; i < batch_size; ++i) values.push_back(random_real6(101, 160, false));
    return OperandSet(values);
  }();
  return set;
}

// 1/16 <= |x| < 64, either sign, for exp: inside the range of -50 .. 80 the table accepts.
const OperandSet& exp_arguments() {
  static const OperandSet set = [] {
    std::vector<Real6> values;
    for (std::size_t i = 0; i < batch_size; ++i) values.push_back(random_real6(125, 134, true));
    return OperandSet(values);
  }();
  return set;
}

// --- Rescaling a result into the next argument --------------------------------------------

// Exponent and sign for each step of a sqrt or exp chain, in the three encodings. The fraction
// of the result is kept, so successive arguments differ in all their bits.
struct Rescaling {
  std::vector<std::uint64_t> real6_bits;   // exponent byte | sign bit
  std::vector<std::uint64_t> double_bits;  // biased exponent << 52 | sign << 63
  std::vector<mpfr_exp_t> mpfr_exponent;   // value in [1/2, 1) * 2^exponent
  std::vector<int> mpfr_negative;
  std::size_t mask() const { return real6_bits.size() - 1; }
};

Rescaling make_rescaling(const OperandSet& pattern) {
  Rescaling r;
  for (const Real6 x : pattern.real6) {
    r.real6_bits.push_back(x.exponent() | (x.sign() ? Real6::sign_bit : 0));
    const std::uint64_t double_exponent = x.exponent() - 129 + 1023;
    r.double_bits.push_back((double_exponent << 52) | (x.sign() ? std::uint64_t{1} << 63 : 0));
    r.mpfr_exponent.push_back(static_cast<mpfr_exp_t>(x.exponent()) - 128);
    r.mpfr_negative.push_back(x.sign() ? 1 : 0);
  }
  return r;
}

constexpr std::uint64_t real6_fraction_bits = Real6::fraction_mask << 8;
constexpr std::uint64_t double_fraction_bits = (std::uint64_t{1} << 52) - 1;

Real6 rescaled(Real6 y, std::uint64_t bits) {
  return Real6::from_word((y.word() & real6_fraction_bits) | bits);
}
double rescaled(double y, std::uint64_t bits) {
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(y) & double_fraction_bits) | bits);
}
void rescale(mpfr_ptr y, const Rescaling& r, std::size_t i) {
  mpfr_set_exp(y, r.mpfr_exponent[i]);
  mpfr_setsign(y, y, r.mpfr_negative[i], MPFR_RNDN);
}

// --- Loop shapes ----------------------------------------------------------------------------

constexpr std::size_t chain_steps_per_iteration = 256;

// 256 steps x := step(x, i) with the prepared operands from index i on. Kept out of line so that
// no call crosses the loop: then the running value stays in a register. Inlined into the
// harness's loop, GCC keeps a double in memory (no xmm register survives a call), and a store and
// reload in every step would add their latency to the chain.
template <class Value, class Step>
[[gnu::noinline]] Value chain_block(Value x, std::size_t& i, std::size_t mask, const Step& step) {
  std::size_t k = i;
  for (std::size_t n = 0; n < chain_steps_per_iteration; ++n) {
    x = step(x, k);
    k = (k + 1) & mask;
  }
  i = k;
  return x;
}

template <class Value, class Step>
Value run_chain(benchmark::State& state, Value start, std::size_t mask, const Step& step) {
  Value x = start;
  std::size_t i = 0;
  for (auto _ : state) x = chain_block(x, i, mask, step);
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(chain_steps_per_iteration));
  return x;
}

// A chain must end within [low, high]; anything else means it left the intended range and timed
// something else.
void check_chain_stayed_within(benchmark::State& state, double end, double low, double high) {
  if (!(low <= end && end <= high)) state.SkipWithError("the chain left its range");
}

// One pass over the batch per iteration.
template <class Pass>
void run_batch(benchmark::State& state, std::size_t size, Pass pass) {
  for (auto _ : state) {
    pass();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// --- Latency: one operation per chain -------------------------------------------------------

// Where a binary chain may end: it wanders around its start but never far.
struct ChainRange {
  double low;
  double high;
};

// A chain of real6_op over the operands from start, under the name given; it must end in range.
template <class Real6Op>
void register_real6_chain(const std::string& name, const OperandSet& (*operands)(), Real6 start,
                          ChainRange range, Real6Op real6_op) {
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    const OperandSet& a = operands();
    Real6 end = run_chain(state, start, a.mask(),
                          [&](Real6 x, std::size_t i) { return real6_op(x, a.real6[i]); });
    benchmark::DoNotOptimize(end);
    check_chain_stayed_within(state, to_double(end), range.low, range.high);
  });
}

template <class Real6Op, class DoubleOp>
void register_binary_chain(const std::string& op, const OperandSet& (*operands)(), Real6 start,
                           ChainRange range, Real6Op real6_op, DoubleOp double_op,
                           int (*mpfr_op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
  const std::string name = "op_latency/" + op + "/";
  register_real6_chain(name + "real6", operands, start, range, real6_op);
  benchmark::RegisterBenchmark((name + "mpfr40").c_str(), [=](benchmark::State& state) {
    const OperandSet& a = operands();
    Mpfr40 value;
    to_mpfr(start, value.get());
    mpfr_ptr end = run_chain(state, value.get(), a.mask(), [&](mpfr_ptr x, std::size_t i) {
      mpfr_op(x, x, a.mpfr[i].get(), MPFR_RNDN);
      return x;
    });
    benchmark::DoNotOptimize(end);
    check_chain_stayed_within(state, mpfr_get_d(end, MPFR_RNDN), range.low, range.high);
  });
  benchmark::RegisterBenchmark((name + "double").c_str(), [=](benchmark::State& state) {
    const OperandSet& a = operands();
    double end = run_chain(state, to_double(start), a.mask(),
                           [&](double x, std::size_t i) { return double_op(x, a.hardware[i]); });
    benchmark::DoNotOptimize(end);
    check_chain_stayed_within(state, end, range.low, range.high);
  });
}

template <class Real6Op, class DoubleOp>
void register_unary_chain(const std::string& op, const OperandSet& (*pattern)(), Real6 start,
                          Real6Op real6_op, DoubleOp double_op,
                          int (*mpfr_op)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  const std::string name = "op_latency/" + op + "/";
  benchmark::RegisterBenchmark((name + "real6").c_str(), [=](benchmark::State& state) {
    const Rescaling r = make_rescaling(pattern());
    Real6 end = run_chain(state, start, r.mask(), [&](Real6 x, std::size_t i) {
      return rescaled(real6_op(x), r.real6_bits[i]);
    });
    benchmark::DoNotOptimize(end);
  });
  benchmark::RegisterBenchmark((name + "mpfr40").c_str(), [=](benchmark::State& state) {
    const Rescaling r = make_rescaling(pattern());
    Mpfr40 value;
    to_mpfr(start, value.get());
    mpfr_ptr end = run_chain(state, value.get(), r.mask(), [&](mpfr_ptr x, std::size_t i) {
      mpfr_op(x, x, MPFR_RNDN);
      rescale(x, r, i);
      return x;
    });
    benchmark::DoNotOptimize(end);
  });
  benchmark::RegisterBenchmark((name + "double").c_str(), [=](benchmark::State& state) {
    const Rescaling r = make_rescaling(pattern());
    double end = run_chain(state, to_double(start), r.mask(), [&](double x, std::size_t i) {
      return rescaled(double_op(x), r.double_bits[i]);
    });
    benchmark::DoNotOptimize(end);
  });
}

// --- Throughput: independent operands -------------------------------------------------------

// One pass of real6_op over the independent pairs per iteration, under the name given.
template <class Real6Op>
void register_real6_batch(const std::string& name, Real6Op real6_op) {
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    const IndependentPairs& p = independent_pairs();
    std::vector<Real6> out(p.first.size());
    run_batch(state, out.size(), [&] {
      for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = real6_op(p.first.real6[i], p.second.real6[i]);
      }
    });
  });
}

template <class Real6Op, class DoubleOp>
void register_binary_batch(const std::string& op, Real6Op real6_op, DoubleOp double_op,
                           int (*mpfr_op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
  register_real6_batch("op_throughput/" + op + "/real6", real6_op);
  benchmark::RegisterBenchmark(
      ("op_throughput/" + op + "/mpfr40").c_str(), [=](benchmark::State& state) {
        const IndependentPairs& p = independent_pairs();
        std::vector<Mpfr40> out(p.first.size());
        run_batch(state, out.size(), [&] {
          for (std::size_t i = 0; i < out.size(); ++i) {
            mpfr_op(out[i].get(), p.first.mpfr[i].get(), p.second.mpfr[i].get(), MPFR_RNDN);
          }
        });
      });
  benchmark::RegisterBenchmark(("op_throughput/" + op + "/double").c_str(),
                               [=](benchmark::State& state) {
                                 const IndependentPairs& p = independent_pairs();
                                 std::vector<double> out(p.first.size());
                                 run_batch(state, out.size(), [&] {
                                   for (std::size_t i = 0; i < out.size(); ++i) {
                                     out[i] = double_op(p.first.hardware[i], p.second.hardware[i]);
                                   }
                                 });
                               });
}

template <class Real6Op, class DoubleOp>
void register_unary_batch(const std::string& op, const OperandSet& (*arguments)(), Real6Op real6_op,
                          DoubleOp double_op, int (*mpfr_op)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  benchmark::RegisterBenchmark(("op_throughput/" + op + "/real6").c_str(),
                               [=](benchmark::State& state) {
                                 const OperandSet& a = arguments();
                                 std::vector<Real6> out(a.size());
                                 run_batch(state, out.size(), [&] {
                                   for (std::size_t i = 0; i < out.size(); ++i) {
                                     out[i] = real6_op(a.real6[i]);
                                   }
                                 });
                               });
  benchmark::RegisterBenchmark(("op_throughput/" + op + "/mpfr40").c_str(),
                               [=](benchmark::State& state) {
                                 const OperandSet& a = arguments();
                                 std::vector<Mpfr40> out(a.size());
                                 run_batch(state, out.size(), [&] {
                                   for (std::size_t i = 0; i < out.size(); ++i) {
                                     mpfr_op(out[i].get(), a.mpfr[i].get(), MPFR_RNDN);
                                   }
                                 });
                               });
  benchmark::RegisterBenchmark(("op_throughput/" + op + "/double").c_str(),
                               [=](benchmark::State& state) {
                                 const OperandSet& a = arguments();
                                 std::vector<double> out(a.size());
                                 run_batch(state, out.size(), [&] {
                                   for (std::size_t i = 0; i < out.size(); ++i) {
                                     out[i] = double_op(a.hardware[i]);
                                   }
                                 });
                               });
}

// --- The two wide forms of products and quotients side by side ------------------------------

// wide/<operation>_latency/native and /portable: the chain of op_latency; wide/<operation>_
// throughput/...: the batch of op_throughput. Native is what amd64 and arm64 compute with,
// portable what 32-bit targets do (numdemo/detail/wide_integer.hpp).
template <class NativeOp, class PortableOp>
void register_wide_forms(const std::string& op, const OperandSet& (*operands)(), Real6 start,
                         ChainRange range, NativeOp native_op, PortableOp portable_op) {
  const std::string latency = "wide/" + op + "_latency/";
  register_real6_chain(latency + "native", operands, start, range, native_op);
  register_real6_chain(latency + "portable", operands, start, range, portable_op);
  const std::string throughput = "wide/" + op + "_throughput/";
  register_real6_batch(throughput + "native", native_op);
  register_real6_batch(throughput + "portable", portable_op);
}

}  // namespace

void register_operation_benchmarks() {
  const auto add6 = [](Real6 a, Real6 b) { return a + b; };
  const auto mul6 = [](Real6 a, Real6 b) { return a * b; };
  const auto div6 = [](Real6 a, Real6 b) { return a / b; };
  const auto add = [](double a, double b) { return a + b; };
  const auto mul = [](double a, double b) { return a * b; };
  const auto div = [](double a, double b) { return a / b; };
  const auto sqrt6 = [](Real6 x) { return numdemo::real_sqrt(x); };
  const auto exp6 = [](Real6 x) { return numdemo::real_exp(x); };
  const auto sqrt = [](double x) { return std::sqrt(x); };
  const auto exp = [](double x) { return std::exp(x); };

  register_binary_chain("add", cancelling_addends, real(10), {1, 19}, add6, add, mpfr_add);
  register_binary_chain("mul", near_one_factors, real(3), {1.5, 6}, mul6, mul, mpfr_mul);
  register_binary_chain("div", near_one_factors, real(3), {1.5, 6}, div6, div, mpfr_div);
  register_unary_chain("sqrt", sqrt_arguments, real(2), sqrt6, sqrt, mpfr_sqrt);
  register_unary_chain("exp", exp_arguments, real(1), exp6, exp, mpfr_exp);

  register_binary_batch("add", add6, add, mpfr_add);
  register_binary_batch("mul", mul6, mul, mpfr_mul);
  register_binary_batch("div", div6, div, mpfr_div);
  register_unary_batch("sqrt", sqrt_arguments, sqrt6, sqrt, mpfr_sqrt);
  register_unary_batch("exp", exp_arguments, exp6, exp, mpfr_exp);

  using numdemo::detail::NativeWide;
  using numdemo::detail::PortableWide;
  register_wide_forms(
      "mul", near_one_factors, real(3), {1.5, 6},
      [](Real6 a, Real6 b) { return numdemo::detail::multiply<NativeWide>(a, b); },
      [](Real6 a, Real6 b) { return numdemo::detail::multiply<PortableWide>(a, b); });
  register_wide_forms(
      "div", near_one_factors, real(3), {1.5, 6},
      [](Real6 a, Real6 b) { return numdemo::detail::divide<NativeWide>(a, b); },
      [](Real6 a, Real6 b) { return numdemo::detail::divide<PortableWide>(a, b); });
}

}  // namespace bench
