// The error of each format's result on reihe.html, split by its causes: the cut-off, what the
// method without rounding misses of e^x with the same number of terms, and the rounding, the
// rest. The method without rounding is the one the charts' cut-off columns are made of
// (charts/exact_series.hpp): the same sum as an exact fraction, for the stable method of the
// halved argument and squared back.
#pragma once

#include <cstdint>

#include "reference/dyadic.hpp"
#include "werkstatt/series_view.hpp"

namespace werkstatt {

// Relative and signed, each against the exact e^x: total = cutoff + rounding.
struct ErrorSplit {
  double total = 0;             // (s - e^x) / e^x for the format's result s
  double cutoff = 0;            // (S - e^x) / e^x for S, the method without rounding
  double rounding = 0;          // (s - S) / e^x
  double without_rounding = 0;  // S itself
  // The larger part names the cause: the cut-off where |cutoff| >= |rounding|.
  bool cutoff_rules = false;
  // For the direct sum, where rounding rules: whether it is more than the format's term count
  // times its unit roundoff, n u, which bounds the rounding of n additions of terms of one sign.
  // Beyond that only cancellation explains it: the terms' roundings, each about u times the
  // largest term, against a sum 10^digits_lost times smaller.
  bool cancellation = false;
};

struct SeriesErrors {
  ErrorSplit real6;
  ErrorSplit in_double;
};

// Each format's unit roundoff: half a unit in the last place of 1, 2^-40 and 2^-53.
inline constexpr double real6_unit_roundoff = 0x1p-40;
inline constexpr double double_unit_roundoff = 0x1p-53;

SeriesErrors split_errors(const SeriesView& view);

}  // namespace werkstatt
