#include "exp_series/main_menu.hpp"

#include <cstdint>

#include "exp_series/comparison_screen.hpp"
#include "exp_series/series_variant.hpp"
#include "numdemo/console.hpp"

namespace exp_series {

namespace {

constexpr std::uint8_t escape_key = 27;

void draw_menu() {
  using numdemo::go_to_xy;
  using numdemo::write_text;

  go_to_xy(30, 7);
  write_text("D E M O P R O G R A M M");
  go_to_xy(10, 10);
  write_text("Berechnung der Funktion e^x auf 2 Arten");
  go_to_xy(10, 12);
  write_text("Instabile Variante ........ <I>");
  go_to_xy(10, 14);
  write_text("Stabile Variante   ........ <S>");
  go_to_xy(10, 16);
  write_text("Ende .......................<ESC-Taste>");
  go_to_xy(38, 18);
  write_text("< >");
  go_to_xy(5, 24);
  write_text(credit_text);
}

}  // namespace

void main_menu() {
  bool end_requested = false;
  numdemo::clear_screen();
  while (!end_requested) {
    draw_menu();
    bool key_handled = false;
    while (!key_handled) {
      // The cursor waits between the brackets; keys are not echoed. A special key arrives as
      // a 0, which is ignored, and then its scan code, which is taken like a typed character.
      numdemo::go_to_xy(39, 18);
      const std::uint8_t key = numdemo::upcase_key(numdemo::read_key());
      key_handled = true;
      if (key == 'I') {
        comparison_screen(unstable_variant);
        numdemo::clear_screen();
      } else if (key == 'S') {
        comparison_screen(stable_variant);
        numdemo::clear_screen();
      } else if (key == escape_key) {
        end_requested = true;
      } else {
        key_handled = false;
      }
    }
  }
  numdemo::clear_screen();
  numdemo::end_program(0);
}

}  // namespace exp_series
