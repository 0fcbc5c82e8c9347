// The key decoder, fed byte strings: special keys in the forms of every terminal family, the
// Escape key and its timeout, unknown sequences, plain bytes and UTF-8.
#include "numdemo/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "numdemo/code_page_437.hpp"

namespace numdemo::terminal {
namespace {

std::vector<KeyEvent> drain(KeyDecoder& decoder) {
  std::vector<KeyEvent> keys;
  while (auto key = decoder.pop()) keys.push_back(*key);
  return keys;
}

std::vector<KeyEvent> decode(std::string_view bytes, InputEncoding encoding = InputEncoding::utf8) {
  KeyDecoder decoder(encoding);
  decoder.push(bytes);
  return drain(decoder);
}

std::string describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (KeyEvent key : keys) {
    text += "{" + std::to_string(key.character) + "," + std::to_string(key.scan_code) + "} ";
  }
  return text.empty() ? "nothing" : text;
}

std::string hex(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    const char digits[] = "0123456789abcdef";
    text += digits[c >> 4];
    text += digits[c & 15];
    text += ' ';
  }
  return text;
}

constexpr KeyEvent pc(std::uint8_t scan_code) {
  return {0, scan_code};
}

struct SpecialKey {
  std::string_view bytes;
  KeyEvent key;
};

// clang-format off
const SpecialKey special_keys[] = {
    // F1 to F4: xterm (SS3), xterm with modifiers (CSI 1;m P), VT220 / rxvt / PuTTY numbers,
    // the Linux console, xterm's older modifier form in SS3.
    {"\033OP", pc(59)}, {"\033[1;5P", pc(59)}, {"\033[11~", pc(59)}, {"\033[[A", pc(59)},
    {"\033O5P", pc(59)},
    {"\033OQ", pc(60)}, {"\033[1;2Q", pc(60)}, {"\033[12~", pc(60)}, {"\033[[B", pc(60)},
    {"\033OR", pc(61)}, {"\033[1;3R", pc(61)}, {"\033[13~", pc(61)}, {"\033[[C", pc(61)},
    {"\033OS", pc(62)}, {"\033[1;5S", pc(62)}, {"\033[14~", pc(62)}, {"\033[[D", pc(62)},
    // F5 to F12, with modifiers too, and rxvt's Control and Shift finals.
    {"\033[15~", pc(63)}, {"\033[[E", pc(63)}, {"\033[15;5~", pc(63)}, {"\033[15^", pc(63)},
    {"\033[17~", pc(64)}, {"\033[18~", pc(65)}, {"\033[19~", pc(66)}, {"\033[20~", pc(67)},
    {"\033[21~", pc(68)}, {"\033[21;2~", pc(68)}, {"\033[23~", pc(133)}, {"\033[24~", pc(134)},
    {"\033[24$", pc(134)},
    // Arrows: normal mode (CSI), application mode (SS3), with modifiers, rxvt's shifted (CSI
    // lower case) and controlled (SS3 lower case) arrows.
    {"\033[A", pc(72)}, {"\033OA", pc(72)}, {"\033[1;5A", pc(72)}, {"\033[a", pc(72)},
    {"\033Oa", pc(72)},
    {"\033[B", pc(80)}, {"\033OB", pc(80)}, {"\033[1;2B", pc(80)}, {"\033[b", pc(80)},
    {"\033[C", pc(77)}, {"\033OC", pc(77)}, {"\033[1;3C", pc(77)}, {"\033Oc", pc(77)},
    {"\033[D", pc(75)}, {"\033OD", pc(75)}, {"\033[1;6D", pc(75)}, {"\033[d", pc(75)},
    // Home and End: xterm normal and application mode, VT220 / Linux / screen / tmux, rxvt.
    {"\033[H", pc(71)}, {"\033OH", pc(71)}, {"\033[1~", pc(71)}, {"\033[7~", pc(71)},
    {"\033[1;5H", pc(71)},
    {"\033[F", pc(79)}, {"\033OF", pc(79)}, {"\033[4~", pc(79)}, {"\033[8~", pc(79)},
    // Insert, Delete, Page Up, Page Down, plain and modified.
    {"\033[2~", pc(82)}, {"\033[2$", pc(82)}, {"\033[3~", pc(83)}, {"\033[3;5~", pc(83)},
    {"\033[5~", pc(73)}, {"\033[5;2~", pc(73)}, {"\033[6~", pc(81)}, {"\033[6@", pc(81)},
    // The keypad in application mode types what its keys show.
    {"\033OM", {13, 28}}, {"\033Op", {'0', 0}}, {"\033Oy", {'9', 0}}, {"\033On", {'.', 0}},
    {"\033Ok", {'+', 0}}, {"\033Om", {'-', 0}},
};
// clang-format on

TEST(KeyDecoderSpecialKeys, EveryFormGivesItsPcKeyAtOnce) {
  for (const SpecialKey& special : special_keys) {
    KeyDecoder decoder;
    decoder.push(special.bytes);
    EXPECT_EQ(drain(decoder), std::vector<KeyEvent>{special.key}) << hex(special.bytes);
    EXPECT_FALSE(decoder.holds_partial()) << hex(special.bytes);
  }
}

TEST(KeyDecoderSpecialKeys, ByteByByteNothingComesBeforeTheFinalByte) {
  for (const SpecialKey& special : special_keys) {
    KeyDecoder decoder;
    for (std::size_t i = 0; i + 1 < special.bytes.size(); ++i) {
      decoder.push(static_cast<std::uint8_t>(special.bytes[i]));
      EXPECT_FALSE(decoder.has_event()) << hex(special.bytes) << "after byte " << i;
      EXPECT_TRUE(decoder.holds_partial()) << hex(special.bytes) << "after byte " << i;
    }
    decoder.push(static_cast<std::uint8_t>(special.bytes.back()));
    EXPECT_EQ(drain(decoder), std::vector<KeyEvent>{special.key}) << hex(special.bytes);
  }
}

TEST(KeyDecoderSpecialKeys, KeysInOneReadArriveInOrder) {
  EXPECT_EQ(decode("a\033[A\033OPb\033[[E\033[6~"),
            (std::vector<KeyEvent>{{'a', 0}, pc(72), pc(59), {'b', 0}, pc(63), pc(81)}));
}

TEST(KeyDecoderEscape, LoneEscapeWaitsForTheTimeoutThenIsTheEscapeKey) {
  KeyDecoder decoder;
  decoder.push("\033");
  EXPECT_FALSE(decoder.has_event());
  EXPECT_TRUE(decoder.holds_partial());
  decoder.escape_timeout();
  EXPECT_EQ(drain(decoder), (std::vector<KeyEvent>{{27, 1}}));
  EXPECT_FALSE(decoder.holds_partial());
  // What follows after the timeout is a key of its own, not the rest of a sequence.
  decoder.push("[A");
  EXPECT_EQ(drain(decoder), (std::vector<KeyEvent>{{'[', 0}, {'A', 0}}));
}

TEST(KeyDecoderEscape, EscapeFollowedByAnOrdinaryKeyGivesBothKeys) {
  const struct {
    std::string_view bytes;
    std::vector<KeyEvent> keys;
  } cases[] = {
      {"\033a", {{27, 1}, {'a', 0}}},
      {"\033\r", {{27, 1}, {13, 28}}},
      {"\033\303\244", {{27, 1}, {0x84, 0}}},
      // A second ESC ends the first one and waits in its turn.
      {"\033\033", {{27, 1}}},
      {"\033\033[A", {{27, 1}, pc(72)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << hex(c.bytes) << "gave " << describe(decode(c.bytes));
  }
}

TEST(KeyDecoderEscape, TimeoutDropsAnIncompleteSequenceAndCharacter) {
  for (std::string_view partial : {"\033[", "\033[1;", "\033O", "\033[[", "\303", "\342\224"}) {
    KeyDecoder decoder;
    decoder.push(partial);
    EXPECT_TRUE(decoder.holds_partial()) << hex(partial);
    decoder.escape_timeout();
    EXPECT_FALSE(decoder.has_event()) << hex(partial) << describe(drain(decoder));
    decoder.push("x");
    EXPECT_EQ(drain(decoder), (std::vector<KeyEvent>{{'x', 0}})) << hex(partial);
  }
}

TEST(KeyDecoderUnknown, SequencesAreSwallowedWholeAndTheNextKeyCounts) {
  for (std::string_view unknown : {
           "\033[99~",                                // no such key number
           "\033[~",                                  // no key number at all
           "\033[?1;2c",                              // a device attributes report
           "\033[200~",                               // bracketed paste begins
           "\033[E",                                  // the keypad's middle key
           "\033OZ",                                  // SS3 with an unknown final
           "\033[[Z",                                 // Linux form with an unknown final
           "\033[27;5;13~",                           // a modified Enter in xterm's other-keys form
           "\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14~",  // longer than any key's sequence
       }) {
    EXPECT_EQ(decode(std::string(unknown) + "z"), (std::vector<KeyEvent>{{'z', 0}}))
        << hex(unknown) << "gave " << describe(decode(std::string(unknown) + "z"));
  }
}

TEST(KeyDecoderUnknown, ASequenceCutByAControlByteIsDroppedAndTheByteCounts) {
  EXPECT_EQ(decode("\033[1\r"), (std::vector<KeyEvent>{{13, 28}}));
  EXPECT_EQ(decode("\033[1;\033[B"), (std::vector<KeyEvent>{pc(80)}));
  EXPECT_EQ(decode("\033O\x03"), (std::vector<KeyEvent>{{3, 0}}));
}

TEST(KeyDecoderPlainBytes, ControlKeysAndTheirScanCodes) {
  const struct {
    std::string_view bytes;
    std::vector<KeyEvent> keys;
  } cases[] = {
      {"\177", {{8, 14}}},             // DEL from the Backspace key
      {"\b", {{8, 14}}},               // BS from the Backspace key
      {"\r", {{13, 28}}},              // Enter
      {"\n", {{13, 28}}},              // a lone LF counts as Enter
      {"\r\n", {{13, 28}}},            // CR LF is one line end
      {"\n\n", {{13, 28}, {13, 28}}},  // but two LFs are two
      {"\r\r\n", {{13, 28}, {13, 28}}},
      {"\t", {{9, 15}}},
      {" ", {{32, 57}}},
      {std::string_view("\0", 1), {{0, 3}}},  // Ctrl-@
      {"\x03\x13\x11\x1a\x16\x04\x06\x01",
       {{3, 0}, {19, 0}, {17, 0}, {26, 0}, {22, 0}, {4, 0}, {6, 0}, {1, 0}}},
      {"aZ9~", {{'a', 0}, {'Z', 0}, {'9', 0}, {'~', 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << hex(c.bytes) << "gave " << describe(decode(c.bytes));
  }
}

TEST(KeyDecoderUtf8, CharactersBecomeTheirCodePage437Bytes) {
  const struct {
    std::string_view bytes;
    std::vector<KeyEvent> keys;
  } cases[] = {
      {"\303\244\303\266\303\274\303\237", {{0x84, 0}, {0x94, 0}, {0x81, 0}, {0xE1, 0}}},
      {"\303\204\303\226\303\234", {{0x8E, 0}, {0x99, 0}, {0x9A, 0}}},
      {"\342\210\232\302\262", {{0xFB, 0}, {0xFD, 0}}},  // square root, superscript two
      {"\342\224\202\342\224\200\342\224\274", {{0xB3, 0}, {0xC4, 0}, {0xC5, 0}}},
      {"\316\262", {{0xE1, 0}}},  // Greek beta as the sharp s
      {"\302\240", {{0xFF, 0}}},  // the no-break space
      {"\342\202\254", {}},       // the euro sign: none
      {"\360\237\230\200", {}},   // an emoji: none
      {"\302\205", {}},           // a C1 control: none
      {"\200a", {{'a', 0}}},      // a stray continuation byte
      {"\300\257", {}},           // overlong "/"
      {"\340\200\233", {}},       // overlong ESC
      {"\340\203\244", {}},       // overlong a-umlaut
      {"\355\240\200", {}},       // a surrogate
      {"\303a", {{'a', 0}}},      // a broken-off character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << hex(c.bytes) << "gave " << describe(decode(c.bytes));
  }
}

TEST(KeyDecoderUtf8, EveryGlyphTypedComesBackAsItsCode) {
  // Codes 1 to 31 and 127 included: their pictures are characters of the code page too.
  for (int code = 1; code < 256; ++code) {
    if (code >= 0x20 && code < 0x7F) continue;
    const auto byte = static_cast<std::uint8_t>(code);
    KeyDecoder decoder;
    for (char c : glyph(byte, GlyphSet::utf8)) {
      decoder.push(static_cast<std::uint8_t>(c));  // byte by byte, as a slow line delivers it
    }
    EXPECT_EQ(drain(decoder), (std::vector<KeyEvent>{{byte, 0}})) << "code " << code;
  }
}

TEST(KeyDecoderLatin1, BytesAboveAsciiAreIso8859Characters) {
  EXPECT_EQ(decode("\344\366\374\337\304", InputEncoding::latin1),
            (std::vector<KeyEvent>{{0x84, 0}, {0x94, 0}, {0x81, 0}, {0xE1, 0}, {0x8E, 0}}));
  EXPECT_EQ(decode("\205\244x", InputEncoding::latin1), (std::vector<KeyEvent>{{'x', 0}}))
      << "a C1 control and the currency sign have no glyph";
}

TEST(KeyDecoderQueue, AFullQueueKeepsTheKeysItHoldsAndClearDropsEverything) {
  KeyDecoder decoder;
  for (std::size_t i = 0; i < KeyDecoder::capacity + 10; ++i) {
    decoder.push(static_cast<std::uint8_t>('a' + i % 26));
  }
  EXPECT_EQ(decoder.free_space(), 0u);
  std::vector<KeyEvent> keys = drain(decoder);
  ASSERT_EQ(keys.size(), KeyDecoder::capacity);
  EXPECT_EQ(keys.front(), (KeyEvent{'a', 0}));
  EXPECT_EQ(keys.back(),
            (KeyEvent{static_cast<std::uint8_t>('a' + (KeyDecoder::capacity - 1) % 26), 0}));

  decoder.push("xy\033[1");
  decoder.clear();
  EXPECT_FALSE(decoder.has_event());
  EXPECT_FALSE(decoder.holds_partial());
  decoder.push("~");
  EXPECT_EQ(drain(decoder), (std::vector<KeyEvent>{{'~', 0}})) << "the cleared sequence is gone";
}

}  // namespace
}  // namespace numdemo::terminal
