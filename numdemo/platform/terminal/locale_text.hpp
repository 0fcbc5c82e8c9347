// Text for standard output and standard error in the charset of the user's locale: the help,
// the version and the message that there is no terminal. Private to the terminal platform.
#pragma once

#include <string>

namespace numdemo::terminal {

// The UTF-8 text in the charset of the locale the terminal platform reads from the environment
// (LC_ALL, LC_CTYPE, LANG); a character that charset lacks becomes its ASCII stand-in ("ue" for
// u-umlaut, "sqrt" for the root sign), and a charset iconv does not know gets ASCII.
std::string in_locale_charset(const std::string& utf8_text);

}  // namespace numdemo::terminal
