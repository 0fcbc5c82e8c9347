// Decimal scaling: a Real6 multiplied or divided by a power of ten built from a stored table.
#include <array>

#include "numdemo/real6_text.hpp"

namespace numdemo {

// T_k, the Real6 nearest 10^(4k); T0 to T4 are exact.
const std::array<Real6, 10> powers_of_ten = {
    Real6::from_bytes({0x81, 0x00, 0x00, 0x00, 0x00, 0x00}),  // 10^0
    Real6::from_bytes({0x8E, 0x00, 0x00, 0x00, 0x40, 0x1C}),  // 10^4
    Real6::from_bytes({0x9B, 0x00, 0x00, 0x20, 0xBC, 0x3E}),  // 10^8
    Real6::from_bytes({0xA8, 0x00, 0x10, 0xA5, 0xD4, 0x68}),  // 10^12
    Real6::from_bytes({0xB6, 0x04, 0xBF, 0xC9, 0x1B, 0x0E}),  // 10^16
    Real6::from_bytes({0xC3, 0xAC, 0xC5, 0xEB, 0x78, 0x2D}),  // 10^20
    Real6::from_bytes({0xD0, 0xCD, 0xCE, 0x1B, 0xC2, 0x53}),  // 10^24
    Real6::from_bytes({0xDE, 0xF9, 0x78, 0x39, 0x3F, 0x01}),  // 10^28
    Real6::from_bytes({0xEB, 0x2B, 0xA8, 0xAD, 0xC5, 0x1D}),  // 10^32
    Real6::from_bytes({0xF8, 0xC9, 0x7B, 0xCE, 0x97, 0x40}),  // 10^36
};

Real6 power_of_ten(unsigned n) {
  // The table entry for the largest multiple of four, then the remaining factors of ten one
  // multiplication each. Beyond 10^38 the table runs out at T9 and the loop overflows within
  // three steps, so even a huge n ends at once with 205.
  constexpr unsigned last_entry = powers_of_ten.size() - 1;
  const unsigned entry = n / 4 < last_entry ? n / 4 : last_entry;
  Real6 power = powers_of_ten[entry];
  for (unsigned step = 4 * entry; step < n; ++step) power = power * real_ten;
  return power;
}

Real6 scale_decimal(Real6 x, int q) {
  // |q| taken in unsigned arithmetic, which is exact for every int.
  const unsigned magnitude = q < 0 ? 0U - static_cast<unsigned>(q) : static_cast<unsigned>(q);
  const Real6 power = power_of_ten(magnitude);
  return q >= 0 ? x * power : x / power;
}

}  // namespace numdemo
