// The exact text of a Real6 for tools and files: its six bytes in storage order as twelve
// upper-case hex digits (1.0 is 810000000000). real6_eval answers in it and the chart data
// carry it, so that a value can be passed on without any rounding.
#pragma once

#include <string>

#include "numdemo/real6.hpp"

namespace numdemo {

std::string hex_digits(Real6 value);

}  // namespace numdemo
