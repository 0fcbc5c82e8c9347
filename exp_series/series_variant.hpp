// The two variants of the comparison screen, as data: the title on its first row and the
// evaluation it calls for every entered argument. Nothing else differs between them.
#pragma once

#include <string_view>

#include "exp_series/series_methods.hpp"
#include "numdemo/real6.hpp"

namespace exp_series {

struct SeriesVariant {
  std::string_view title;
  SeriesResult (*evaluate)(numdemo::Real6 x);
};

// Code page 437: 0x81 is u-umlaut. The literal is split after the escape so that the letters
// behind it are not read as further hex digits.
inline constexpr SeriesVariant unstable_variant{
    "Berechnung von e^x  \x81"
    "ber die Taylorreihe- unstabile Version",
    &exp_series_unstable};
inline constexpr SeriesVariant stable_variant{
    "Berechnung von e^x  \x81"
    "ber die Taylorreihe- stabile Version",
    &exp_series_stable};

static_assert(unstable_variant.title.size() == 59);
static_assert(stable_variant.title.size() == 57);

}  // namespace exp_series
