// reihe.html's split of each format's error into the cut-off and the rounding, against GMP's
// exact fractions: the method summed without rounding with the format's term count (for the
// stable method the halved argument's series squared back exactly), and MPFR's e^x.
#include "werkstatt/series_errors.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tests/werkstatt/reference_values.hpp"

namespace {

using numdemo::testing::exact_value;
using numdemo::testing::taylor_partial_sum;
using werkstatt::SeriesMethod;
using werkstatt::testing::to_mpq;

// Within two units of double of the exact quotient (mpq's get_d truncates).
::testing::AssertionResult near(double value, const mpq_class& exact) {
  const double reference = exact.get_d();
  if (std::fabs(value - reference) <= 2 * DBL_EPSILON * std::fabs(reference)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << value << " against " << reference;
}

struct Expected {
  const char* x;
  SeriesMethod method;
  bool real6_cutoff_rules;
  bool double_cutoff_rules;
  bool real6_cancellation;
};

TEST(WerkstattSeriesErrors, CutoffAndRoundingAreTheExactFractionsParts) {
  constexpr auto unstable = SeriesMethod::unstable;
  constexpr auto stable = SeriesMethod::stable;
  // Which part rules, for the x the page is asked about most: at -5.5 and 1 the stop rule alone
  // decides both formats; at -20 double's result is still the cut-off's, Real6's is lost to
  // cancellation; at -50 both are; at 80 every term is positive and the rounding rules without
  // any cancellation. The stable method's cut-off is below its rounding, squared back.
  const Expected table[] = {
      {"-50", unstable, false, false, true},  {"-20", unstable, false, true, true},
      {"-5.5", unstable, true, true, false},  {"-1", unstable, true, true, false},
      {"0", unstable, true, true, false},     {"1", unstable, true, true, false},
      {"80", unstable, false, false, false},  {"-49.99", unstable, false, false, true},
      {"-50", stable, false, false, false},   {"-20", stable, false, false, false},
      {"-5.5", stable, false, false, false},  {"1", stable, false, false, false},
      {"0.1", stable, false, false, false},   {"80", stable, false, false, false},
      {"79.99", stable, false, false, false},
  };
  for (const Expected& row : table) {
    SCOPED_TRACE(std::string(row.x) + (row.method == stable ? " stable" : " unstable"));
    const numdemo::Real6 x = numdemo::parse_real(row.x).value;
    const werkstatt::SeriesView view = werkstatt::view_series(row.method, x);
    const werkstatt::SeriesErrors errors = werkstatt::split_errors(view);

    mpq_class y = exact_value(x);
    const std::size_t halvings = view.real6.halvings.size();
    for (std::size_t i = 0; i < halvings; ++i) y /= 2;
    const mpq_class e_to_x = numdemo::testing::high_precision_exp(exact_value(x));
    const auto check = [&](const werkstatt::ErrorSplit& error, const mpq_class& result,
                           long terms) {
      mpq_class cut_off = taylor_partial_sum(y, terms);
      for (std::size_t i = 0; i < halvings; ++i) cut_off *= cut_off;
      if (cut_off == e_to_x) {
        EXPECT_EQ(error.cutoff, 0.0);
      } else {
        EXPECT_TRUE(near(error.cutoff, (cut_off - e_to_x) / e_to_x)) << "cut-off";
      }
      EXPECT_TRUE(near(error.total, (result - e_to_x) / e_to_x)) << "total";
      if (result == cut_off) {
        EXPECT_EQ(error.rounding, 0.0);
      } else {
        EXPECT_TRUE(near(error.rounding, (result - cut_off) / e_to_x)) << "rounding";
      }
      EXPECT_TRUE(near(error.without_rounding, cut_off));
    };
    check(errors.real6, exact_value(view.real6.result.value), view.real6.result.term_count);
    check(errors.in_double, to_mpq(view.in_double.result.value), view.in_double.result.term_count);
    EXPECT_EQ(errors.real6.cutoff_rules, row.real6_cutoff_rules);
    EXPECT_EQ(errors.in_double.cutoff_rules, row.double_cutoff_rules);
    EXPECT_EQ(errors.real6.cancellation, row.real6_cancellation);
    EXPECT_FALSE(errors.in_double.cancellation && row.method == stable);
  }
}

// At x = -20 the direct sum's 65 terms summed exactly give -1.0225E-7 for e^-20 = 2.06E-9:
// double's -9.87E-8 is that cut-off and a rounding of under 4 % of it; Real6's -2.15E-5 is
// mostly rounding, the digits lost to cancellation.
TEST(WerkstattSeriesErrors, AtMinus20TheDoubleResultIsTheCutOff) {
  const werkstatt::SeriesView view =
      werkstatt::view_series(SeriesMethod::unstable, numdemo::parse_real("-20").value);
  const werkstatt::SeriesErrors errors = werkstatt::split_errors(view);
  EXPECT_NEAR(errors.in_double.without_rounding, -1.0224732936e-7, 1e-16);
  EXPECT_EQ(errors.real6.without_rounding, errors.in_double.without_rounding);
  EXPECT_LT(std::fabs(errors.in_double.rounding), 0.04 * std::fabs(errors.in_double.total));
  EXPECT_GT(std::fabs(errors.real6.rounding), 100 * std::fabs(errors.real6.cutoff));
  EXPECT_TRUE(errors.real6.cancellation);
  EXPECT_FALSE(errors.in_double.cancellation);
}

}  // namespace
