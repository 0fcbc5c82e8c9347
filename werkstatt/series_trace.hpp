// Every step of the two series methods of exp_series, recorded as the method takes it: the
// halvings, each term with the partial sum it was added to, and the squarings.
//
// The steps come from the very template the program runs (exp_series/series_method_templates.hpp),
// instantiated with an observer that records; the Real6 result is therefore the program's, and
// a double trace takes the same steps in double.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "exp_series/series_method_templates.hpp"
#include "exp_series/series_variant.hpp"
#include "numdemo/real6.hpp"

namespace werkstatt {

enum class SeriesMethod { stable, unstable };

// "stable" or "unstable", the names real6_eval and the page addresses use; nullopt otherwise.
std::optional<SeriesMethod> series_method_named(std::string_view name);
std::string_view series_method_name(SeriesMethod method);
// The program's variant of the method: its title and the function its table screen calls.
const exp_series::SeriesVariant& program_variant(SeriesMethod method);

template <typename Number>
struct SeriesStep {
  std::int16_t k = 0;  // the pass: the term is x^k / k! as the loop forms it
  Number term;
  Number sum;  // the partial sum with this term added
};

template <typename Number>
struct SeriesTrace {
  std::vector<Number> halvings;  // the argument after each halving (stable only)
  std::vector<SeriesStep<Number>> steps;
  std::vector<Number> squarings;  // the value after each squaring (stable only)
  exp_series::generic::SeriesResult<Number> result;
  bool complete = false;  // false while a step that stopped with a run-time error is missing
};

// The observer of series_method_templates.hpp that appends each step to a trace.
template <typename Number>
struct RecordSteps {
  SeriesTrace<Number>* trace;
  void halving(std::int16_t /*count*/, Number y) { trace->halvings.push_back(y); }
  void term(std::int16_t k, Number term, Number sum) { trace->steps.push_back({k, term, sum}); }
  void squaring(std::int16_t /*count*/, Number value) { trace->squarings.push_back(value); }
};

// Runs the method on x and records every step into `trace`, which is cleared first. An
// operation that stops (a Real6 overflow: error 205 beyond the program's range of x) lets its
// RunTimeError pass, and `trace` keeps the steps taken before it.
template <typename Number>
void trace_series(SeriesMethod method, Number x, SeriesTrace<Number>& trace) {
  trace = {};
  const RecordSteps<Number> record{&trace};
  trace.result = method == SeriesMethod::stable
                     ? exp_series::generic::exp_series_stable(x, record)
                     : exp_series::generic::exp_series_unstable(x, record);
  trace.complete = true;
}

// The Real6 and double instances, compiled once.
extern template void trace_series(SeriesMethod, numdemo::Real6, SeriesTrace<numdemo::Real6>&);
extern template void trace_series(SeriesMethod, double, SeriesTrace<double>&);

}  // namespace werkstatt
