// The renderer with the glyph table of ISO-8859-1, on an emulator that reads that charset: after
// every frame of random edits the terminal shows each cell as the table's byte, also where the
// renderer moves the cursor by writing cells again instead of sending a cursor movement.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "numdemo/terminal/charset.hpp"
#include "numdemo/terminal/renderer.hpp"
#include "support/vterm_screen.hpp"

namespace numdemo::terminal {
namespace {

// ISO-8859-1 into the UTF-8 emulator: each byte is the Unicode character of the same number.
class Latin1Emulator final : public ByteSink {
 public:
  void send(std::string_view bytes) override {
    std::string utf8;
    for (char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        utf8 += c;
      } else {
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
    terminal.feed(utf8);
  }
  numdemo::testing::EmulatedTerminal terminal{80, 25};
};

char32_t shown_in_latin1(std::string_view bytes) {
  return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : U'\uFFFD';
}

TEST(RendererInACharset, EveryFrameShowsTheTablesBytes) {
  const std::optional<TerminalCharset> latin1 = charset_through_iconv("ISO-8859-1");
  ASSERT_TRUE(latin1);
  Renderer renderer(latin1->glyphs);
  Latin1Emulator emulator;
  FrameBuffer frame(emulator);
  frame.reserve(32 * 1024);
  Screen model{80, 25, Cell{' ', 0x07}};
  renderer.start(80, 25, 80, 25);

  // Short runs of the programs' letters and lines, with gaps of a few cells between them.
  const std::string_view alphabet = "a\204\224\201\341\375\373\263\304\305 x";
  std::mt19937 random(11);
  for (int frame_number = 0; frame_number < 300; ++frame_number) {
    int column = static_cast<int>(random() % 80) + 1;
    const int row = static_cast<int>(random() % 25) + 1;
    for (int n = static_cast<int>(random() % 6); n >= 0 && column <= 80; --n) {
      model.cell(column, row).character =
          static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
      column += 1 + static_cast<int>(random() % 3);
    }
    model.set_cursor(static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1);
    renderer.render(model, frame);
    frame.send();

    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const std::uint8_t code = model.cell(c, r).character;
        ASSERT_EQ(emulator.terminal.character(c, r), shown_in_latin1(latin1->glyphs[code]))
            << "frame " << frame_number << ", cell " << c << "," << r << "\n"
            << emulator.terminal.dump();
      }
    }
    ASSERT_EQ(emulator.terminal.cursor(), std::pair(model.cursor_column(), model.cursor_row()));
  }
}

}  // namespace
}  // namespace numdemo::terminal
