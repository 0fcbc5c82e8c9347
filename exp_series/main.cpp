// exp_series: the Taylor series of e^x summed directly and with halving, side by side with the
// exponential of the number type, to show what rounding does to an alternating sum.
#include "exp_series/main_menu.hpp"
#include "numdemo/program.hpp"

int main() {
  numdemo::run_program(exp_series::main_menu);
}
