// The two ways of summing the Taylor series of e^x in Real6.
//
// Every step is one Real6 operation with its own rounding, in the order written once for every
// number type in series_method_templates.hpp: the point of the demonstrator is to show what
// those roundings do to the sum.
#pragma once

#include <cstdint>

#include "exp_series/series_method_templates.hpp"
#include "numdemo/real6.hpp"

namespace exp_series {

// The Real6 nearest 1E-6 (576460752303 * 2^-59), the bound on the term of the direct sum.
inline constexpr numdemo::Real6 term_threshold =
    numdemo::NumberOperations<numdemo::Real6>::one_millionth();

// The sum and the index n of the last term added, the number the table shows as "Gliederzahl";
// halvings and squarings are not counted.
using SeriesResult = generic::SeriesResult<numdemo::Real6>;

// Sums 1 + x + x^2/2! + ... directly, each term formed as (previous term * x) / n, until a term
// of magnitude at most term_threshold has been added. Cancels badly for negative x.
SeriesResult exp_series_unstable(numdemo::Real6 x);

// The argument of the stable method after halving: |y| <= 1 and x = y * 2^halvings.
using HalvedArgument = generic::HalvedArgument<numdemo::Real6>;
// Divides x by 2.0 while its magnitude is above 1.0 (a magnitude of exactly 1 stays).
HalvedArgument halve_to_unit_range(numdemo::Real6 x);

// Halves x into [-1, 1], sums the series of the halved argument until adding a term no longer
// changes the rounded sum, then squares the sum once per halving.
SeriesResult exp_series_stable(numdemo::Real6 x);

}  // namespace exp_series
