// The code page 437 glyphs: all 256 codes shown as a printable character, the ASCII stand-ins,
// and the way back from a character to its code.
#include "numdemo/code_page_437.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace numdemo::terminal {
namespace {

// Decodes one UTF-8 character; 0 when the bytes are not exactly one well-formed character.
char32_t decode_one(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // Bytes 0x80 to 0xBF only continue a character, so as a lead they get length 0 and are refused.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || bytes.size() != length) return 0;
  // Keeps the lead's payload bits, to which each continuation byte adds six: E2 88 9A gives 2,
  // then 0x88, then 0x221A, the square root.
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3Fu);
  }
  // Refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and should have taken one
  // byte.
  const char32_t minimum = length == 1 ? 0 : length == 2 ? 0x80 : 0x800;
  return c >= minimum ? c : 0;
}

// The upper range stops before 0xA0 because the no-break space, the glyph of code 0xFF, has to
// pass.
bool is_control(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

TEST(CodePage437Glyphs, EveryCodeIsOnePrintableCharacterInUtf8) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t c = decode_one(glyph(byte, GlyphSet::utf8));
    EXPECT_EQ(c, glyph_character(byte)) << "code " << code;
    // A failed decoding gives 0, which counts as a control character, so malformed bytes fail here
    // too.
    EXPECT_FALSE(is_control(c)) << "code " << code;
    // Code 0 shows the same space as 0x20. Left out, it cannot stand in for another code in the
    // count of 255.
    if (code != 0) seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 255u) << "codes 1 to 255 have 255 different glyphs";
}

TEST(CodePage437Glyphs, TheGlyphsTheProgramsAndTheControlCodesShow) {
  const struct {
    std::uint8_t code;
    std::string_view utf8;
  } cases[] = {
      {0x84, "ä"}, {0x94, "ö"}, {0x81, "ü"}, {0x8E, "Ä"}, {0x99, "Ö"},      {0x9A, "Ü"},
      {0xE1, "ß"}, {0xFB, "√"}, {0xFD, "²"}, {0xB3, "│"}, {0xC4, "─"},      {0xC5, "┼"},
      {0xC9, "╔"}, {0xDB, "█"}, {0x00, " "}, {0x01, "☺"}, {0x07, "•"},      {0x08, "◘"},
      {0x0A, "◙"}, {0x0D, "♪"}, {0x1B, "←"}, {0x7F, "⌂"}, {0xFF, "\u00A0"}, {'A', "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(glyph(c.code, GlyphSet::utf8), c.utf8) << int(c.code);
}

TEST(CodePage437StandIns, EveryCodeIsOnePrintableAsciiByte) {
  for (int code = 0; code < 256; ++code) {
    const std::string_view shown = glyph(static_cast<std::uint8_t>(code), GlyphSet::ascii);
    // Has to stop the test on failure, because shown[0] is read next and an empty view has no
    // first byte.
    ASSERT_EQ(shown.size(), 1u) << "code " << code;
    EXPECT_GE(shown[0], ' ') << "code " << code;
    EXPECT_LE(shown[0], '~') << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(shown[0], code) << "ASCII stays itself";
    }
  }
  const struct {
    std::uint8_t code;
    char shown;
  } cases[] = {
      {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xC5, '+'}, {0xDA, '+'},
      {0xD9, '+'}, {0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}, {0x8E, 'A'}, {0x99, 'O'},
      {0x9A, 'U'}, {0xE1, 's'}, {0xFB, 'V'}, {0xFD, '2'}, {0x00, ' '}, {0xFF, ' '},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glyph(c.code, GlyphSet::ascii), std::string(1, c.shown)) << int(c.code);
  }
}

TEST(CodePage437Bytes, EachGlyphLeadsBackToItsCode) {
  // Starts at 1 because codes 0 and 0x20 share the space, which can lead back to only one of them,
  // 0x20.
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(code_page_437_byte(glyph_character(byte)), byte) << "code " << code;
  }
  // Codes 0x1B and 0x7F do have glyphs, an arrow and a house, but the control characters with
  // those numbers are not these glyphs and so have no code.
  for (char32_t outside : {U'\0', U'\x1B', U'\x7F', U'\x85', U'\u20AC', U'\u00C0', U'\U0001F600'}) {
    EXPECT_EQ(code_page_437_byte(outside), std::nullopt) << static_cast<std::uint32_t>(outside);
  }
}

}  // namespace
}  // namespace numdemo::terminal
