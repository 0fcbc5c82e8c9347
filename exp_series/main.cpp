// exp_series: the Taylor series of e^x summed directly and with halving, side by side with the
// exponential of the number type, to show what rounding does to an alternating sum.
#include <string_view>

#include "exp_series/main_menu.hpp"
#include "numdemo/program.hpp"

namespace {

constexpr std::string_view help =
    "Zeigt e^x \u00fcber die Taylorreihe, direkt summiert (unstabile Version) oder nach\n"
    "Halbieren von x und Quadrieren des Ergebnisses (stabile Version), neben dem\n"
    "\"exakten\" Rechnerwert, mit dem relativen Fehler in Prozent und der Gliederzahl.\n"
    "Bei x = -50 hat die unstabile Summe sogar das falsche Vorzeichen. Der Bildschirm\n"
    "hat 80 \u00d7 25 Zeichen; gerechnet wird im Sechs-Byte-Typ Real6.\n";

constexpr std::string_view keys =
    "  I                   im Men\u00fc: die unstabile Version\n"
    "  S                   im Men\u00fc: die stabile Version\n"
    "  Esc                 im Men\u00fc: das Programm beenden\n"
    "  Zahl, Enter         in der Tabelle: ein x mit -50 <= x <= 80 eingeben\n"
    "  Enter allein        in der Tabelle: zur\u00fcck ins Men\u00fc\n";

}  // namespace

int main(int argc, char** argv) {
  numdemo::run_program(argc, argv, {.name = "exp_series", .help = help, .keys = keys},
                       exp_series::main_menu);
}
