/*
 * Translates between the two series methods, their names and the program's variants. A name must
 * match exactly; any other gives nullopt.
 */
#include "werkstatt/series_trace.hpp"

#include "charts/double_operations.hpp"

namespace werkstatt {

std::optional<SeriesMethod> series_method_named(std::string_view name) {
  if (name == "stable") return SeriesMethod::stable;
  if (name == "unstable") return SeriesMethod::unstable;
  return std::nullopt;
}

std::string_view series_method_name(SeriesMethod method) {
  return method == SeriesMethod::stable ? "stable" : "unstable";
}

const exp_series::SeriesVariant& program_variant(SeriesMethod method) {
  return method == SeriesMethod::stable ? exp_series::stable_variant : exp_series::unstable_variant;
}

// Instantiates the trace for Real6 and double, the two formats whose steps are shown side by side.
template void trace_series(SeriesMethod, numdemo::Real6, SeriesTrace<numdemo::Real6>&);
template void trace_series(SeriesMethod, double, SeriesTrace<double>&);

}  // namespace werkstatt
