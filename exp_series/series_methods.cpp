#include "exp_series/series_methods.hpp"

namespace exp_series {

using numdemo::Real6;

std::int16_t term_count = 0;

Real6 exp_series_unstable(Real6 x) {
  return generic::exp_series_unstable(x, term_count);
}

HalvedArgument halve_to_unit_range(Real6 x) {
  return generic::halve_to_unit_range(x);
}

Real6 exp_series_stable(Real6 x) {
  return generic::exp_series_stable(x, term_count);
}

}  // namespace exp_series
