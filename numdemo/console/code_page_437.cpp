// Code page 437 glyphs: one table of Unicode characters, their UTF-8 forms built from it at
// compile time, and one table of ASCII stand-ins.
#include "numdemo/code_page_437.hpp"

#include <array>
#include <cstddef>

namespace numdemo {

namespace {

// clang-format off
constexpr std::array<char32_t, 256> glyph_characters = {
    // 0x00: the pictures of the control codes; 0 is a blank.
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20: ASCII.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    U'\u2302',  // 0x7F: the house
    // 0x80: accented letters and currency.
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0: shades and box drawing.
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0: Greek letters and mathematics; 0xFF is the no-break space.
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// One printable ASCII character per code, 16 to a line.
constexpr std::string_view ascii_stand_ins =
    " oo*****#o#*****"   // 0x00: faces, card suits, bullets, notes, sun
    "><|!PS-|^v><L-^v"   // 0x10: triangles, arrows, pilcrow, section sign
    " !\"#$%&'()*+,-./"  // 0x20: ASCII as itself
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~^"   // 0x70, the house as ^
    "CueaaaaceeeiiiAA"   // 0x80: letters as their base letters
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--\?\?!<>"  // 0xA0: fractions as ?
    "###|++++++|+++++"   // 0xB0: shades as #, vertical lines as |, corners and joints as +
    "++++-++++++++=++"   // 0xC0: horizontal lines as - and =
    "+++++++++++#####"   // 0xD0: blocks as #
    "asGpSsutFOOd8fen"   // 0xE0: Greek letters and infinity
    "=+><||/~o..Vn2# ";  // 0xF0: mathematics; the no-break space as a blank
// clang-format on
static_assert(ascii_stand_ins.size() == 256);

// Look-alikes a keyboard may send for a glyph of the code page.
struct LookAlike {
  char32_t character;
  std::uint8_t code;
};
constexpr LookAlike look_alikes[] = {
    {U'\u03B2', 0xE1},  // Greek small beta for the sharp s
    {U'\u03BC', 0xE6},  // Greek small mu for the micro sign
    {U'\u2211', 0xE4},  // n-ary summation for capital sigma
    {U'\u2126', 0xEA},  // ohm sign for capital omega
    {U'\u2208', 0xEE},  // element of for small epsilon
    {U'\u03D5', 0xED},  // phi symbol for small phi
    {U'\u2205', 0xED},  // empty set for small phi
};

struct Utf8Glyph {
  std::array<char, 3> bytes{};
  std::size_t size = 0;
};

constexpr Utf8Glyph encode_utf8(char32_t c) {
  Utf8Glyph g;
  const auto u = static_cast<std::uint32_t>(c);
  if (u < 0x80) {
    g.bytes[0] = static_cast<char>(u);
    g.size = 1;
  } else if (u < 0x800) {
    g.bytes[0] = static_cast<char>(0xC0 | (u >> 6));
    g.bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
    g.size = 2;
  } else {
    // Every glyph of the code page lies in the Basic Multilingual Plane.
    g.bytes[0] = static_cast<char>(0xE0 | (u >> 12));
    g.bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    g.bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
    g.size = 3;
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> utf8_glyphs = [] {
  std::array<Utf8Glyph, 256> glyphs{};
  for (std::size_t code = 0; code < 256; ++code) glyphs[code] = encode_utf8(glyph_characters[code]);
  return glyphs;
}();

}  // namespace

char32_t glyph_character(std::uint8_t code) {
  return glyph_characters[code];
}

std::string_view glyph(std::uint8_t code, GlyphSet set) {
  if (set == GlyphSet::ascii) return ascii_stand_ins.substr(code, 1);
  const Utf8Glyph& g = utf8_glyphs[code];
  return {g.bytes.data(), g.size};
}

std::optional<std::uint8_t> code_page_437_byte(char32_t character) {
  if (character >= U' ' && character <= U'~') return static_cast<std::uint8_t>(character);
  if (character < 0x80) return std::nullopt;  // the ASCII control codes and DEL
  // The pictures of the control codes, 127's house and the upper half; a blank (code 0 and
  // the ASCII space share it) is never looked up here.
  for (std::size_t code = 1; code < 256; ++code) {
    if (code >= 0x20 && code < 0x7F) continue;
    if (glyph_characters[code] == character) return static_cast<std::uint8_t>(code);
  }
  for (const LookAlike& alike : look_alikes) {
    if (alike.character == character) return alike.code;
  }
  return std::nullopt;
}

}  // namespace numdemo
