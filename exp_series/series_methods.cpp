/*
 * Runs the generic series loops in Real6 without a step observer; plain functions can fill
 * SeriesVariant's evaluate pointer.
 */
#include "exp_series/series_methods.hpp"

namespace exp_series {

using numdemo::Real6;

SeriesResult exp_series_unstable(Real6 x) {
  return generic::exp_series_unstable(x);
}

HalvedArgument halve_to_unit_range(Real6 x) {
  return generic::halve_to_unit_range(x);
}

SeriesResult exp_series_stable(Real6 x) {
  return generic::exp_series_stable(x);
}

}  // namespace exp_series
