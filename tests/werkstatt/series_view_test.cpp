// reihe.html's exact series and digits lost, against GMP's exact partial sums of the same
// argument and MPFR's logarithm; and the reference values of the squarings.
#include "werkstatt/series_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "numdemo/real6_text.hpp"
#include "support/exact_reference.hpp"
#include "tests/werkstatt/reference_values.hpp"
#include "werkstatt/value_texts.hpp"

namespace {

using numdemo::Real6;
using numdemo::testing::exact_value;
using werkstatt::SeriesMethod;
using werkstatt::testing::mpfr_scientific;
using werkstatt::testing::to_mpq;

Real6 parsed(const char* text) {
  return numdemo::parse_real(text).value;
}

TEST(WerkstattSeries, ExactPartialSumsAreGmpsToTwentyDigits) {
  for (const char* x_text : {"-50", "-20", "-0.1", "1", "2.5", "80", "-49.99"}) {
    for (SeriesMethod method : {SeriesMethod::unstable, SeriesMethod::stable}) {
      SCOPED_TRACE(std::string(x_text) +
                   (method == SeriesMethod::stable ? " stable" : " unstable"));
      const werkstatt::SeriesView view = werkstatt::view_series(method, parsed(x_text));
      // The summed argument: x itself, or x / 2^m with the program's m halvings.
      mpq_class y = exact_value(parsed(x_text));
      for (std::size_t i = 0; i < view.real6.halvings.size(); ++i) y /= 2;
      EXPECT_EQ(to_mpq(view.summed.to_rational()), y);

      werkstatt::ExactSeries exact(view.summed);
      mpq_class term = 1;
      mpq_class sum = 1;
      mpq_class largest = 1;
      const std::size_t rows = std::max(view.real6.steps.size(), view.in_double.steps.size());
      for (std::size_t k = 1; k <= rows; ++k) {
        term = term * y / static_cast<long>(k);
        sum += term;
        largest = std::max(largest, mpq_class(abs(term)));
        ASSERT_EQ(werkstatt::rounded_text(exact.sum(k).to_rational(), 20), mpfr_scientific(sum, 20))
            << "k = " << k;
      }
      // log10(max |t_k| / e^y), to far better than the one decimal shown; none lost where
      // every term is positive.
      const double expected = y >= 0
                                  ? 0.0
                                  : std::log10(largest.get_d()) -
                                        std::log10(numdemo::testing::high_precision_exp(y).get_d());
      EXPECT_NEAR(view.digits_lost, expected, 1e-9);
      EXPECT_GE(view.digits_lost, 0.0);
      // e^(y 2^i) for each squaring, the last e^x itself.
      for (std::size_t i = 0; i < view.exact_squarings.size(); ++i) {
        const mpq_class truth = numdemo::testing::high_precision_exp(y * (mpz_class(1) << (i + 1)));
        EXPECT_LE(abs(to_mpq(view.exact_squarings[i].to_rational()) - truth),
                  truth * numdemo::testing::power_of_two(-240));
      }
      const mpq_class e_to_x = numdemo::testing::high_precision_exp(exact_value(parsed(x_text)));
      EXPECT_LE(abs(to_mpq(view.exact_exp.to_rational()) - e_to_x),
                e_to_x * numdemo::testing::power_of_two(-240));
    }
  }
}

TEST(WerkstattSeries, TheTracesAreTheProgramsAndTheLargestTermIsMarked) {
  const Real6 x = parsed("-20");
  const werkstatt::SeriesView view = werkstatt::view_series(SeriesMethod::unstable, x);
  const exp_series::SeriesResult program = exp_series::unstable_variant.evaluate(x);
  EXPECT_EQ(view.real6.result.value.word(), program.value.word());
  EXPECT_EQ(view.real6.result.term_count, program.term_count);
  ASSERT_EQ(view.real6.steps.size(), static_cast<std::size_t>(program.term_count));
  // |x|^k / k! is largest at k = 20 for x = -20 (k = 19 gives the same magnitude: the first of
  // the two is marked).
  EXPECT_EQ(view.largest_term + 1, 19U);
  // The double trace runs on the same x, exactly converted.
  EXPECT_EQ(view.in_double.steps.front().term, -20.0);
}

}  // namespace
