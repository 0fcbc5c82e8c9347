// The menu of the e^x demonstrator: I or S starts a variant of the comparison screen, Escape
// ends the program.
#pragma once

#include <string_view>

namespace exp_series {

// The line on row 24, from column 5.
inline constexpr std::string_view credit_text = "Lehrprogramm zur Numerischen Mathematik";
static_assert(credit_text.size() == 39);

// The program's body: clears the screen, shows the menu and runs the chosen variants until
// Escape, then clears the screen and ends the program with exit code 0.
[[noreturn]] void main_menu();

}  // namespace exp_series
