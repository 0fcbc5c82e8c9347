// The two ways of summing the Taylor series of e^x, and the relative error the table shows,
// written once over the number type.
//
// The program uses the Real6 instance (series_methods.hpp); a second instance in another number
// type runs the very same steps, in the same order, so that the two can be compared pass for
// pass. Every step is one operation of the number type with its own rounding.
//
// A number type supplies + - * /, == and <=>, and through its numdemo::NumberOperations the
// conversion of a whole number (1, 2 and 100 are written so), |x|, x*x and the value nearest
// 1E-6, the bound on the term of the direct sum.
//
// Each method can also report its steps as it takes them, to a step observer, for the tools that
// show them one by one (real6_eval's terms, the Werkstatt pages). The programs' calls pass none:
// the overloads without an observer use IgnoreSteps, whose empty calls compile to nothing, so
// the steps and their order stay those of the plain loop. An observer is passed by value (an
// empty one then takes no argument at all); one that records holds a pointer to its record.
#pragma once

#include <cstdint>

#include "numdemo/number_operations.hpp"

namespace exp_series {

namespace generic {

// The next term of the series from the previous one: (term * x) / k, with k the pass number
// just counted. Multiplying first and dividing second is what the screen's digits rely on.
template <typename Number>
Number next_term(Number term, Number x, std::int16_t pass) {
  const Number k = numdemo::NumberOperations<Number>::from_integer(pass);
  const Number p = term * x;
  return p / k;
}

// A step observer supplies
//   void halving(std::int16_t count, Number y)           y after the count-th halving
//   void term(std::int16_t k, Number term, Number sum)   the k-th term and the sum it was added to
//   void squaring(std::int16_t count, Number value)      the value after the count-th squaring
// each called right after the step it names, with the very values the loop goes on with.
template <typename Number>
struct IgnoreSteps {
  void halving(std::int16_t /*count*/, Number /*y*/) {}
  void term(std::int16_t /*k*/, Number /*term*/, Number /*sum*/) {}
  void squaring(std::int16_t /*count*/, Number /*value*/) {}
};

// What an evaluation gives: the sum, and the index n of the last term added (the passes of the
// summing loop; halvings and squarings are not counted), which the table shows beside it.
template <typename Number>
struct SeriesResult {
  Number value;
  std::int16_t term_count = 0;
};

// Sums 1 + x + x^2/2! + ... directly until a term of magnitude at most the term threshold has
// been added.
template <typename Number, typename Steps>
SeriesResult<Number> exp_series_unstable(Number x, Steps steps) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number one = Operations::from_integer(1);
  Number sum = one;
  Number term = one;
  std::int16_t term_count = 0;
  do {
    ++term_count;
    term = next_term(term, x, term_count);
    sum = sum + term;
    steps.term(term_count, term, sum);
  } while (Operations::absolute(term) > Operations::one_millionth());
  return {sum, term_count};
}

template <typename Number>
SeriesResult<Number> exp_series_unstable(Number x) {
  return exp_series_unstable(x, IgnoreSteps<Number>{});
}

// The argument of the stable method after halving: |y| <= 1 and x = y * 2^halvings.
template <typename Number>
struct HalvedArgument {
  Number y;
  std::int16_t halvings = 0;
};

// Divides x by 2 while its magnitude is above 1 (a magnitude of exactly 1 stays).
template <typename Number, typename Steps>
HalvedArgument<Number> halve_to_unit_range(Number x, Steps steps) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number one = Operations::from_integer(1);
  const Number two = Operations::from_integer(2);
  HalvedArgument<Number> halved{x, 0};
  while (Operations::absolute(halved.y) > one) {
    ++halved.halvings;
    halved.y = halved.y / two;
    steps.halving(halved.halvings, halved.y);
  }
  return halved;
}

template <typename Number>
HalvedArgument<Number> halve_to_unit_range(Number x) {
  return halve_to_unit_range(x, IgnoreSteps<Number>{});
}

// Halves x into [-1, 1], sums the series of the halved argument until adding a term no longer
// changes the rounded sum, then squares the sum once per halving.
template <typename Number, typename Steps>
SeriesResult<Number> exp_series_stable(Number x, Steps steps) {
  using Operations = numdemo::NumberOperations<Number>;
  const HalvedArgument<Number> halved = halve_to_unit_range(x, steps);
  const Number one = Operations::from_integer(1);
  Number sum = one;
  Number term = one;
  Number prev = sum;
  std::int16_t term_count = 0;
  do {
    ++term_count;
    prev = sum;
    term = next_term(term, halved.y, term_count);
    sum = sum + term;
    steps.term(term_count, term, sum);
  } while (sum != prev);
  for (std::int16_t i = 0; i < halved.halvings; ++i) {
    sum = Operations::square(sum);
    steps.squaring(static_cast<std::int16_t>(i + 1), sum);
  }
  return {sum, term_count};
}

template <typename Number>
SeriesResult<Number> exp_series_stable(Number x) {
  return exp_series_stable(x, IgnoreSteps<Number>{});
}

// |exact - approximation| * 100 / exact, each step rounded on its own in that order.
template <typename Number>
Number relative_error_percent(Number exact, Number approximation) {
  using Operations = numdemo::NumberOperations<Number>;
  const Number d = exact - approximation;
  const Number a = Operations::absolute(d);
  const Number p = a * Operations::from_integer(100);
  return p / exact;
}

}  // namespace generic

}  // namespace exp_series
