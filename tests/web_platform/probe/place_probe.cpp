// A program for the checks of the web build: the key pressed chooses the run-time error it
// stops with, each raised on a line of its own here, so that a check can resolve the place of
// each kind of error and compare it with these lines. Built only by the web edition.
#include <cstdint>

#include "numdemo/console.hpp"
#include "numdemo/program.hpp"
#include "numdemo/real6.hpp"

namespace {

using numdemo::Real6;

// Kept out of line, so that its calls stay where its lines are.
[[gnu::noinline]] Real6 fail_on(std::uint8_t key, Real6 x) {
  switch (key) {
    case 'e':
      return numdemo::real_exp(x);  // place: 205 in real_exp
    case 's':
      return numdemo::real_sqrt(x);  // place: 207 in real_sqrt
    case 'd':
      return x / Real6{};  // place: 200 in the division
    case 'm':
      return x * x;  // place: 205 in the multiplication
    case 'i':
      return numdemo::real(numdemo::read_integer());  // place: 106 in read_integer
    default:
      return x;
  }
}

Real6 operand_for(std::uint8_t key) {
  switch (key) {
    case 'e':
      return numdemo::real(100);
    case 's':
      return numdemo::real(-1);
    case 'm':
      return Real6::from_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // the largest value
    default:
      return numdemo::real(1);
  }
}

}  // namespace

int main() {
  numdemo::run_program([] {
    numdemo::clear_screen();
    numdemo::write_text("e s d m i?");
    const std::uint8_t key = numdemo::read_key();
    numdemo::write_real(fail_on(key, operand_for(key)), 14);
  });
}
