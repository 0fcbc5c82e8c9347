// real_sqrt: Newton's iteration on the operations of Real6.
#include "numdemo/real6.hpp"

namespace numdemo {

namespace {

Real6 sqrt_by_newton(Real6 x) {
  if (x.is_zero()) return x;
  if (x.sign()) raise_run_time_error(error_invalid_operation);

  // Start from x with its unbiased exponent halved (rounded towards minus infinity); the
  // fraction bytes stay as they are.
  const int t = static_cast<int>(x.exponent()) - 128;
  const int start_exponent = (t >> 1) + 128;  // arithmetic shift: floor(t / 2)
  Real6 y = x.with_exponent(static_cast<unsigned>(start_exponent));
  const int limit = start_exponent - 20;

  for (;;) {
    const Real6 sum = x / y + y;
    const Real6 next = sum.with_exponent(sum.exponent() - 1);  // sum / 2, exact
    const Real6 step = next - y;
    y = next;
    // A step of zero has exponent byte 0 and always stops.
    if (static_cast<int>(step.exponent()) < limit) return y;
  }
}

}  // namespace

// Out of line, so that its return address is the place of a failure in any of its steps.
[[gnu::noinline]] Real6 real_sqrt(Real6 x) {
  begin_outer_operation();
  const Real6 result = sqrt_by_newton(x);
  end_outer_operation();
  return result;
}

}  // namespace numdemo
