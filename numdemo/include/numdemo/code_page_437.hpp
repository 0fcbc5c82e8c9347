// The glyphs of code page 437: how each byte of a screen cell looks, and which
// byte a typed Unicode character stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace numdemo {

// How cells reach the terminal: each byte as its code page 437 glyph in UTF-8, or, where the
// locale is not UTF-8, as a printable ASCII stand-in (box drawing as | - +, umlauts as their
// base letters) that keeps every screen readable.
enum class GlyphSet { utf8, ascii };

// The Unicode character of the glyph of a code page 437 byte. The control codes 1 to 31 and
// 127 have pictures of their own (the faces, the arrows, the house); 0 shows as a blank.
char32_t glyph_character(std::uint8_t code);

// The bytes that show a cell holding `code`: 1 to 3 bytes of UTF-8, or 1 byte of ASCII. None of
// them is ever a control character.
std::string_view glyph(std::uint8_t code, GlyphSet set);

// The code page 437 byte whose glyph is `character`, so that a typed "ä" becomes 0x84. A few
// look-alikes count as the glyph they resemble (Greek beta for the sharp s, the micro sign
// for mu). Characters the code page cannot show, the ASCII control codes among them, give
// nothing.
std::optional<std::uint8_t> code_page_437_byte(char32_t character);

}  // namespace numdemo
