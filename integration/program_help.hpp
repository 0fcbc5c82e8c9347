// The --help texts that the integration programs share: the functions they sum and the
// keys of their dialogue. Plain UTF-8: this text goes to standard output, not to the screen. Each
// line stays within 80 columns also where the charset replaces a character by a longer stand-in
// (sqrt for the root sign, ue for u-umlaut).
#pragma once

#include <string_view>

namespace integration {

inline constexpr std::string_view functions_help =
    "f\u00fcr die Funktionen f(x) = 4\u221a(1-x\u00b2) und g(x) = exp(x)+1 im Intervall "
    "[0;1],\n"
    "deren Integrale \u03c0 und e sind, f\u00fcr eine eingegebene Anzahl n von\n"
    "Teilintervallen. Der Bildschirm hat 80 \u00d7 25 Zeichen; gerechnet wird im\n"
    "Sechs-Byte-Typ Real6.\n";

inline constexpr std::string_view keys_help =
    "  Zahl, Enter         die Anzahl n eingeben (0 wird mit einem Ton abgewiesen)\n"
    "  n                   nach der Rechnung: beenden; jede andere Taste rechnet neu\n";

}  // namespace integration
