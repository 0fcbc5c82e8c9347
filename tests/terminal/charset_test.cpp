// The charset tables through iconv: which glyphs each charset shows as its own byte, which fall
// back to ASCII stand-ins, which typed bytes become which code page 437 byte, and the codeset
// that the locale of the environment names.
#include "numdemo/terminal/charset.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numdemo/terminal/key_decoder.hpp"

namespace numdemo::terminal {
namespace {

TerminalCharset through_iconv(const std::string& name) {
  std::optional<TerminalCharset> charset = charset_through_iconv(name);
  if (!charset) ADD_FAILURE() << "iconv does not know " << name;
  return charset.value_or(ascii_charset());
}

std::optional<std::uint8_t> typed(const TerminalCharset& charset, std::uint8_t byte) {
  const std::uint8_t code = charset.typed[byte - 0x80u];
  if (code == 0) return std::nullopt;
  return code;
}

// What one glyph becomes in the two Latin charsets: its own byte, or the stand-in.
struct GlyphCase {
  std::uint8_t code;
  const char* latin1;
  const char* latin9;
};

TEST(CharsetTables, LatinOneAndNineShowWhatTheyHaveAndStandInForTheRest) {
  const TerminalCharset latin1 = through_iconv("ISO-8859-1");
  const TerminalCharset latin9 = through_iconv("ISO-8859-15");
  const GlyphCase cases[] = {
      {0x84, "\xE4", "\xE4"},  // ä
      {0x94, "\xF6", "\xF6"},  // ö
      {0x81, "\xFC", "\xFC"},  // ü
      {0x8E, "\xC4", "\xC4"},  // Ä
      {0x99, "\xD6", "\xD6"},  // Ö
      {0x9A, "\xDC", "\xDC"},  // Ü
      {0xE1, "\xDF", "\xDF"},  // ß
      {0xFD, "\xB2", "\xB2"},  // ²
      {0xF8, "\xB0", "\xB0"},  // °
      {0xE6, "\xB5", "\xB5"},  // µ
      {0xFF, "\xA0", "\xA0"},  // the no-break space
      {0xAB, "\xBD", "?"},     // ½: Latin-9 has œ in its place
      {0xAC, "\xBC", "?"},     // ¼: Latin-9 has Œ in its place
      {0xFB, "V", "V"},        // √: neither has it
      {0xB3, "|", "|"},        // │
      {0xC4, "-", "-"},        // ─
      {0xC5, "+", "+"},        // ┼
      {0x7F, "^", "^"},        // ⌂
      {0x01, "o", "o"},        // ☺
      {'A', "A", "A"},        {0x00, " ", " "},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(latin1.glyphs[c.code], c.latin1) << "code " << int(c.code);
    EXPECT_EQ(latin9.glyphs[c.code], c.latin9) << "code " << int(c.code);
  }
  EXPECT_FALSE(latin1.utf8);
}

TEST(CharsetTables, TypedBytesBecomeTheCodesOfTheirGlyphs) {
  const TerminalCharset latin1 = through_iconv("ISO-8859-1");
  const TerminalCharset latin9 = through_iconv("ISO-8859-15");
  const TerminalCharset koi8 = through_iconv("KOI8-R");
  const struct {
    const TerminalCharset& charset;
    std::uint8_t byte;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {latin1, 0xE4, 0x84},          // ä
      {latin1, 0xDC, 0x9A},          // Ü
      {latin1, 0xDF, 0xE1},          // ß
      {latin1, 0xB2, 0xFD},          // ²
      {latin1, 0xBD, 0xAB},          // ½
      {latin1, 0x85, std::nullopt},  // a C1 control
      {latin1, 0xC0, std::nullopt},  // À, which code page 437 lacks
      {latin9, 0xE4, 0x84},          // ä
      {latin9, 0xBD, std::nullopt},  // œ
      {latin9, 0xA4, std::nullopt},  // €
      {koi8, 0x80, 0xC4},            // ─
      {koi8, 0x96, 0xFB},            // √
      {koi8, 0xC1, std::nullopt},    // Cyrillic a
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typed(c.charset, c.byte), c.code) << "byte " << int(c.byte);
  }
}

// What every charset must keep: one byte per glyph, never a control character, printable ASCII
// as itself; and each glyph sent as the charset's own byte reads back as the same code.
TEST(CharsetTables, EveryGlyphIsOnePrintableByteAndReadsBack) {
  for (const char* name : {"ISO-8859-1", "ISO-8859-15", "ISO-8859-2", "ISO-8859-5", "KOI8-R",
                           "KOI8-U", "IBM850", "IBM437", "CP1252", "ANSI_X3.4-1968", "EUC-JP"}) {
    SCOPED_TRACE(name);
    const TerminalCharset charset = through_iconv(name);
    int own_bytes = 0;
    for (int code = 0; code < 256; ++code) {
      const std::string_view shown = charset.glyphs[static_cast<std::uint8_t>(code)];
      ASSERT_EQ(shown.size(), 1u) << "code " << code;
      const auto byte = static_cast<unsigned char>(shown[0]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "code " << code;
      if (code >= 0x20 && code < 0x7F) {
        EXPECT_EQ(byte, code);
      }
      if (byte >= 0x80) {
        ++own_bytes;
        EXPECT_EQ(typed(charset, byte), code) << "code " << code << ", byte " << int(byte);
      }
    }
    if (std::string(name) == "IBM437") {
      EXPECT_EQ(own_bytes, 128) << "code page 437 itself sends every upper byte as it is";
    }
  }
}

TEST(CharsetTables, AsciiAndSeveralByteCharsetsGetTheStandInsForEverythingBeyondAscii) {
  const TerminalCharset ascii = ascii_charset();
  for (const char* name : {"ANSI_X3.4-1968", "EUC-JP"}) {
    const TerminalCharset charset = through_iconv(name);
    EXPECT_EQ(charset.glyphs, ascii.glyphs) << name;
    for (int byte = 0x80; byte < 0x100; ++byte) {
      EXPECT_EQ(typed(charset, static_cast<std::uint8_t>(byte)), std::nullopt)
          << name << ", byte " << byte;
    }
  }
}

TEST(CharsetTables, UnknownUnsafeAndNonAsciiCharsetsAreRefused) {
  for (const char* name : {"", "NO-SUCH-CHARSET", "ISO-8859-1//TRANSLIT", "../ISO-8859-1",
                           "ISO 8859-1", "IBM037" /* EBCDIC */, "UTF-16"}) {
    EXPECT_EQ(charset_through_iconv(name), std::nullopt) << name;
  }
}

TEST(CharsetTables, Utf8SendsTheGlyphsOfTheCodePageByteForByte) {
  const TerminalCharset utf8 = utf8_charset();
  EXPECT_TRUE(utf8.utf8);
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(utf8.glyphs[byte], glyph(byte, GlyphSet::utf8)) << "code " << code;
  }
}

TEST(CharsetKeys, TheDecoderReadsAOneByteCharsetThroughItsTable) {
  const TerminalCharset koi8 = through_iconv("KOI8-R");
  KeyDecoder decoder(koi8.typed);
  decoder.push("\x80\xC1z\x96\x1B[A");
  std::vector<KeyEvent> events;
  while (auto event = decoder.pop()) events.push_back(*event);
  EXPECT_EQ(events, (std::vector<KeyEvent>{{0xC4, 0}, {'z', 0}, {0xFB, 0}, {0, 72}}));
}

using Variables = std::vector<std::pair<std::string, std::string>>;

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Variables& variables) {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"}) {
      const char* value = getenv(name);
      saved_.emplace_back(name,
                          value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LocaleCharset, TheCodesetComesFromTheLocaleOrElseFromItsName) {
  const struct {
    Variables environment;
    std::string codeset;
  } cases[] = {
      {{{"LANG", "C.UTF-8"}}, "UTF-8"},
      {{{"LC_ALL", "C"}}, "ANSI_X3.4-1968"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, "ANSI_X3.4-1968"},
      // Installed in the build folder only.
      {{{"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}, {"LANG", "de_DE.ISO-8859-1"}}, "ISO-8859-1"},
      {{{"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}, {"LC_CTYPE", "de_DE.ISO-8859-15"}}, "ISO-8859-15"},
      {{{"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}, {"LANG", "ru_RU.KOI8-R"}}, "KOI8-R"},
      // Not installed: the name says it.
      {{{"LANG", "xx_YY.ISO-8859-2@euro"}}, "ISO-8859-2"},
      {{{"LC_ALL", "xx_YY"}}, "xx_YY"},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment environment(c.environment);
    EXPECT_EQ(locale_codeset(), c.codeset) << c.environment.back().second;
  }
}

TEST(LocaleCharset, TheProgramsChooseUtf8TheLocalesCharsetOrTheStandIns) {
  {
    const ScopedEnvironment environment(Variables{{"LANG", "C.UTF-8"}});
    EXPECT_TRUE(charset_of_locale().utf8);
  }
  {
    const ScopedEnvironment environment(
        Variables{{"LOCPATH", NUMDEMO_TEST_LOCALE_DIR}, {"LANG", "de_DE.ISO-8859-1"}});
    const TerminalCharset charset = charset_of_locale();
    EXPECT_FALSE(charset.utf8);
    EXPECT_EQ(charset.glyphs[0x84], "\xE4");
  }
  for (const char* name : {"C", "POSIX", "xx_YY.NO-SUCH-CHARSET"}) {
    const ScopedEnvironment environment(Variables{{"LC_ALL", name}});
    const TerminalCharset charset = charset_of_locale();
    EXPECT_FALSE(charset.utf8) << name;
    EXPECT_EQ(charset.glyphs, ascii_charset().glyphs) << name;
  }
}

}  // namespace
}  // namespace numdemo::terminal
