// The terminal's character set: the bytes that show each code page 437 glyph on it, and the
// code page 437 byte that each byte typed beyond ASCII stands for.
//
// Outside UTF-8 both tables come from the C library's iconv, once at start-up: every glyph the
// charset has is sent as its one byte of that charset (ISO-8859-1 shows ä, ö, ü and ², KOI8-R
// the box lines and √, IBM850 the umlauts and the single box lines); only the glyphs it lacks
// fall back to the ASCII stand-ins. A glyph that the charset could show only in several bytes
// (a shift sequence, the two bytes of a double-width character in EUC-JP) falls back as well,
// so that every glyph stays one byte and one cell wide; so does a glyph beyond ASCII that the
// charset puts on an ASCII byte (EUC-JP's yen sign on the backslash), which most terminals
// would show as the ASCII character. Beyond ASCII, a charset of several bytes a character is
// not read: its bytes from 0x80 on are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numdemo/terminal/glyph_table.hpp"
#include "numdemo/terminal/key_decoder.hpp"

namespace numdemo::terminal {

// Both directions of one charset.
struct TerminalCharset {
  // Typed text is UTF-8; otherwise each byte from 0x80 on is looked up in `typed`.
  bool utf8 = true;
  GlyphTable glyphs{GlyphSet::utf8};
  HighByteCodes typed{};
};

// UTF-8 both ways: the glyphs as code page 437 shows them, typed characters decoded as UTF-8.
TerminalCharset utf8_charset();
// The ASCII stand-ins for every glyph beyond ASCII; typed bytes beyond ASCII are ignored.
TerminalCharset ascii_charset();

// The charset that iconv knows by this name ("ISO-8859-1", "KOI8-R", "ANSI_X3.4-1968"):
// each glyph it has as its one byte, the rest as ASCII stand-ins; each byte from 0x80 on that
// is a character of the charset with a code page 437 glyph (look-alikes included) as that
// glyph's code. Nothing when iconv does not know the name, when the name is no plain charset
// name (letters, digits and . _ - : + only, so no "//" suffix and no path), or when the charset
// does not keep printable ASCII as it is (the escape sequences are ASCII).
std::optional<TerminalCharset> charset_through_iconv(std::string_view codeset);

// The codeset of LC_CTYPE as the environment sets it (setlocale(LC_CTYPE, "") and
// nl_langinfo(CODESET)); the process's locale itself is left as it was. A locale that is not
// installed still says what the terminal speaks: then the codeset comes from its name
// ("de_DE.ISO-8859-1" gives "ISO-8859-1"). Empty when neither tells.
std::string locale_codeset();

// Whether a codeset name from the environment may go to iconv_open: letters, digits and
// . _ - : + only, at most 40 of them, so that no "//" suffix and no path comes in.
bool is_plain_charset_name(std::string_view name);

// Whether a codeset name means UTF-8 ("UTF-8", "utf8", ...).
bool names_utf8(std::string_view codeset);

// The charset the programs use on their terminal: UTF-8 for a UTF-8 locale, the locale's
// codeset through iconv otherwise, and the ASCII stand-ins when iconv does not know it.
TerminalCharset charset_of_locale();

}  // namespace numdemo::terminal
