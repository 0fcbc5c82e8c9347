// The renderer against a terminal emulator (libvterm): after every frame the emulator's screen
// must equal the model, glyph for glyph and with the cursor, also when the terminal is smaller
// or larger than the model; and the frames stay small.
#include "numdemo/terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "support/vterm_screen.hpp"

namespace numdemo::terminal {
namespace {

// A terminal emulator that receives the renderer's frames.
class Emulator final : public ByteSink {
 public:
  Emulator(int columns, int rows) : terminal_(columns, rows) {}

  void send(std::string_view bytes) override {
    received_ += bytes;
    ++writes_;
    terminal_.feed(bytes);
  }
  // Bytes another program puts on the terminal, unseen by the renderer.
  void scribble(std::string_view bytes) { terminal_.feed(bytes); }
  void resize(int columns, int rows) { terminal_.resize(columns, rows); }

  char32_t character(int column, int row) const { return terminal_.character(column, row); }
  std::pair<int, int> cursor() const { return terminal_.cursor(); }
  int columns() const { return terminal_.columns(); }
  int rows() const { return terminal_.rows(); }
  int scrolled_off() const { return terminal_.scrolled_off(); }
  std::string dump() const { return terminal_.dump(); }

  // The bytes received since the last call, and the number of writes they came in.
  std::string take_received() {
    writes_ = 0;
    return std::exchange(received_, {});
  }
  int writes() const { return writes_; }

 private:
  numdemo::testing::EmulatedTerminal terminal_;
  std::string received_;
  int writes_ = 0;
};

// Writes into the model by the Console's character rules (CR, LF, BS, wrap, scroll) and tells
// the renderer of every scroll, as the Console tells the platform.
class ModelWriter {
 public:
  ModelWriter(Screen& model, Renderer& renderer) : model_(model), renderer_(renderer) {}

  void put(std::uint8_t c) {
    const int column = model_.cursor_column();
    const int row = model_.cursor_row();
    if (c == '\r') {
      model_.set_cursor(1, row);
    } else if (c == '\n') {
      if (row < model_.rows()) {
        model_.set_cursor(column, row + 1);
      } else {
        scroll();
      }
    } else if (c == '\b') {
      if (column > 1) model_.set_cursor(column - 1, row);
    } else {
      model_.cell(column, row).character = c;
      if (column < model_.columns()) {
        model_.set_cursor(column + 1, row);
      } else if (row < model_.rows()) {
        model_.set_cursor(1, row + 1);
      } else {
        scroll();
        model_.set_cursor(1, row);
      }
    }
  }
  void write(std::string_view text) {
    for (char c : text) put(static_cast<std::uint8_t>(c));
  }
  void clear() {
    for (int row = 1; row <= model_.rows(); ++row) {
      for (int column = 1; column <= model_.columns(); ++column) {
        model_.cell(column, row).character = ' ';
      }
    }
    model_.set_cursor(1, 1);
  }
  void go_to(int column, int row) { model_.set_cursor(column, row); }

 private:
  void scroll() {
    for (int row = 1; row < model_.rows(); ++row) {
      for (int column = 1; column <= model_.columns(); ++column) {
        model_.cell(column, row) = model_.cell(column, row + 1);
      }
    }
    for (int column = 1; column <= model_.columns(); ++column) {
      model_.cell(column, model_.rows()).character = ' ';
    }
    renderer_.note_scroll();
  }

  Screen& model_;
  Renderer& renderer_;
};

std::string emulator_dump(const Emulator& emulator) {
  return emulator.dump();
}

class RendererOnEmulator : public ::testing::Test {
 protected:
  explicit RendererOnEmulator(int terminal_columns = 80, int terminal_rows = 25,
                              GlyphSet glyphs = GlyphSet::utf8)
      : emulator(terminal_columns, terminal_rows), renderer(glyphs), glyphs_(glyphs) {
    renderer.start(model.columns(), model.rows(), terminal_columns, terminal_rows);
    frame.reserve(32 * 1024);
  }

  void render() {
    renderer.render(model, frame);
    frame.send();
  }

  // The emulator shows the model rows first_row ... and columns first_column ... from its top
  // left corner; outside the model it is blank; its cursor is on the model's cursor.
  ::testing::AssertionResult shows_model_from(int first_column, int first_row) const {
    for (int row = 1; row <= emulator.rows(); ++row) {
      for (int column = 1; column <= emulator.columns(); ++column) {
        const int model_column = first_column + column - 1;
        const int model_row = first_row + row - 1;
        char32_t expected = U' ';
        if (model_column <= model.columns() && model_row <= model.rows()) {
          const std::uint8_t code = model.cell(model_column, model_row).character;
          expected = glyphs_ == GlyphSet::utf8
                         ? glyph_character(code)
                         : static_cast<char32_t>(glyph(code, GlyphSet::ascii)[0]);
        }
        if (emulator.character(column, row) != expected) {
          return ::testing::AssertionFailure()
                 << "terminal cell " << column << "," << row << " shows U+" << std::hex
                 << static_cast<std::uint32_t>(emulator.character(column, row)) << ", not U+"
                 << static_cast<std::uint32_t>(expected) << std::dec << "\n"
                 << emulator_dump(emulator);
        }
      }
    }
    const std::pair<int, int> cursor{model.cursor_column() - first_column + 1,
                                     model.cursor_row() - first_row + 1};
    if (emulator.cursor() != cursor) {
      return ::testing::AssertionFailure()
             << "cursor not at " << cursor.first << "," << cursor.second << "\n"
             << emulator_dump(emulator);
    }
    return ::testing::AssertionSuccess();
  }

  // As above, from wherever the viewport stands, which must lie in the model and hold the
  // cursor.
  ::testing::AssertionResult shows_model() const {
    const int column = renderer.viewport_column();
    const int row = renderer.viewport_row();
    if (column < 1 || row < 1 || column + renderer.viewport_columns() - 1 > model.columns() ||
        row + renderer.viewport_rows() - 1 > model.rows()) {
      return ::testing::AssertionFailure() << "the viewport leaves the model";
    }
    return shows_model_from(column, row);
  }

  Screen model{80, 25, Cell{' ', 0x07}};
  Emulator emulator;
  Renderer renderer;
  FrameBuffer frame{emulator};
  ModelWriter writer{model, renderer};

 private:
  GlyphSet glyphs_;
};

TEST_F(RendererOnEmulator, FirstFrameClearsWhatWasThereAndPaintsTheModel) {
  emulator.scribble("\033[3;3Hold contents\033[20;1Hmore");
  writer.go_to(5, 2);
  writer.write("Gr\224\341e: \373x\375 \263\304\305");  // "Größe: √x² │─┼"
  writer.go_to(80, 25);
  writer.put('\x1b');  // the bottom-right cell scrolls the model at once
  writer.go_to(10, 12);
  render();
  EXPECT_TRUE(emulator.take_received().starts_with("\033[H\033[2J"));
  EXPECT_TRUE(shows_model_from(1, 1));
}

TEST_F(RendererOnEmulator, EveryByteOfTheModelShowsAsItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    model.cell(code % 32 + 1, code / 32 + 1).character = static_cast<std::uint8_t>(code);
  }
  render();
  const std::string frame_bytes = emulator.take_received();
  EXPECT_TRUE(shows_model_from(1, 1));
  // Apart from the escape sequences the renderer writes itself, no control byte gets through.
  std::string_view rest = frame_bytes;
  rest.remove_prefix(std::string_view("\033[H\033[2J").size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto b = static_cast<unsigned char>(rest[i]);
    if (b == 0x1B) {
      while (i < rest.size() && !(rest[i] >= 0x40 && rest[i] <= 0x7E && rest[i] != '[')) ++i;
      continue;
    }
    EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\b')
        << "byte " << int(b) << " at " << i;
  }
}

TEST_F(RendererOnEmulator, ChangedCellsAloneAreWrittenInOneWrite) {
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row));
  }
  render();
  emulator.take_received();
  writer.go_to(40, 7);
  writer.write("neu");
  writer.go_to(3, 20);
  writer.write("\204");
  writer.go_to(1, 1);
  render();
  EXPECT_EQ(emulator.writes(), 1);
  const std::string frame_bytes = emulator.take_received();
  EXPECT_LT(frame_bytes.size(), 30u) << frame_bytes;
  EXPECT_TRUE(shows_model_from(1, 1));
  render();
  EXPECT_EQ(emulator.take_received(), "") << "an unchanged model sends nothing";
}

struct TypingCase {
  const char* name;
  int column;
  int row;
  std::uint8_t character;
};

TEST_F(RendererOnEmulator, TypingOneCharacterCostsAtMostEightBytes) {
  const TypingCase cases[] = {
      {"inside a row", 12, 7, 'a'},
      {"an umlaut", 13, 7, 0x84},
      {"into the last column", 80, 7, 'b'},
      {"into the bottom row", 30, 25, 'c'},
      {"into the bottom-right cell, which scrolls", 80, 25, 'd'},
      {"into the first column", 1, 9, 'e'},
  };
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row));
  }
  for (const TypingCase& typing : cases) {
    writer.go_to(typing.column, typing.row);
    render();  // the program waits for the key with the cursor here
    emulator.take_received();
    writer.put(typing.character);
    render();
    const std::string echo = emulator.take_received();
    EXPECT_LE(echo.size(), 8u) << typing.name;
    EXPECT_TRUE(shows_model_from(1, 1)) << typing.name;
  }
  // Inside a row the echo is the glyph alone: the terminal's cursor is already in place.
  writer.go_to(20, 3);
  render();
  emulator.take_received();
  writer.put(0x81);
  render();
  EXPECT_EQ(emulator.take_received(), "ü");
}

TEST_F(RendererOnEmulator, AScrollOfTheModelScrollsTheTerminal) {
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row) + std::string(60, '.'));
  }
  render();
  emulator.take_received();
  const int scrolled_before = emulator.scrolled_off();
  writer.write("\r\nneu");
  render();
  const std::string frame_bytes = emulator.take_received();
  EXPECT_EQ(emulator.scrolled_off(), scrolled_before + 1);
  EXPECT_LT(frame_bytes.size(), 20u) << "no repaint of the rows that moved";
  EXPECT_TRUE(shows_model_from(1, 1));

  // Three scrolls between two frames, and one more than the screen has rows.
  writer.write("\n\n\nx");
  render();
  EXPECT_TRUE(shows_model_from(1, 1));
  for (int i = 0; i < 26; ++i) writer.write("\r\nLinie " + std::to_string(i));
  render();
  EXPECT_TRUE(shows_model_from(1, 1));
}

TEST_F(RendererOnEmulator, BlankedTextIsErasedNotOverwrittenCellByCell) {
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row) + std::string(60, '.'));
  }
  render();
  emulator.take_received();

  // A row wiped from column 10 on: one erase to the end of the line.
  writer.go_to(10, 5);
  writer.write(std::string(71, ' '));
  writer.go_to(10, 5);
  render();
  EXPECT_LT(emulator.take_received().size(), 16u);
  EXPECT_TRUE(shows_model_from(1, 1));

  // A cleared screen: the terminal's own clear.
  writer.clear();
  render();
  EXPECT_LT(emulator.take_received().size(), 16u);
  EXPECT_TRUE(shows_model_from(1, 1));
}

TEST_F(RendererOnEmulator, RepaintAllRestoresAScribbledTerminal) {
  writer.go_to(3, 4);
  writer.write("bleibt");
  render();
  emulator.scribble("\033[H\033[2J[1]+  Stopped\r\n$ ");
  renderer.repaint_all();
  render();
  EXPECT_TRUE(shows_model_from(1, 1));
}

class RendererOnAsciiEmulator : public RendererOnEmulator {
 protected:
  RendererOnAsciiEmulator() : RendererOnEmulator(80, 25, GlyphSet::ascii) {}
};

TEST_F(RendererOnAsciiEmulator, StandInsAreAllThatIsSent) {
  writer.write("\311\315\273 Gr\224\341e \263 \373x\375 \204\224\201");
  render();
  EXPECT_TRUE(shows_model_from(1, 1));
  EXPECT_EQ(emulator.character(1, 1), U'+');
  EXPECT_EQ(emulator.character(2, 1), U'=');
  EXPECT_EQ(emulator.character(7, 1), U'o');
  for (char c : emulator.take_received()) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// A terminal smaller than the model shows the part with the cursor.
class RendererOnSmallEmulator : public RendererOnEmulator {
 protected:
  RendererOnSmallEmulator() : RendererOnEmulator(80, 24) {}
};

TEST_F(RendererOnSmallEmulator, TheViewportFollowsTheCursorAndScrollsWithIt) {
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row));
  }
  writer.go_to(12, 25);
  render();
  EXPECT_TRUE(shows_model_from(1, 2));

  const int scrolled_before = emulator.scrolled_off();
  writer.go_to(1, 1);
  render();
  EXPECT_TRUE(shows_model_from(1, 1));
  writer.go_to(5, 25);
  render();
  EXPECT_TRUE(shows_model_from(1, 2));
  EXPECT_EQ(emulator.scrolled_off(), scrolled_before + 1) << "the terminal's own scroll";

  writer.write("\r\nunten");
  render();
  EXPECT_TRUE(shows_model_from(1, 2));
}

TEST_F(RendererOnSmallEmulator, ResizingRepaintsThePartWithTheCursor) {
  for (int row = 1; row <= 25; ++row) {
    writer.go_to(1, row);
    writer.write("Zeile " + std::to_string(row));
  }
  writer.go_to(12, 25);
  render();
  for (auto [columns, rows, first_column, first_row] :
       {std::tuple{80, 25, 1, 1}, std::tuple{100, 30, 1, 1}, std::tuple{40, 10, 1, 16},
        std::tuple{80, 24, 1, 2}}) {
    emulator.scribble("\033[2J");
    emulator.resize(columns, rows);
    renderer.resize_terminal(columns, rows);
    render();
    EXPECT_TRUE(shows_model_from(first_column, first_row)) << columns << " x " << rows;
  }
}

// Writes, line ends, backspaces, scrolls, clears and cursor moves at random, a frame after
// every few of them, on terminals of several sizes: the emulator shows the model throughout.
class RendererInStep : public RendererOnEmulator,
                       public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  RendererInStep() : RendererOnEmulator(GetParam().first, GetParam().second) {}
};

TEST_P(RendererInStep, RandomOperationsKeepTheTerminalEqualToTheModel) {
  std::mt19937 random(20240611);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 3000; ++step) {
    switch (below(12)) {
      case 0:
        writer.clear();
        break;
      case 1:
      case 2:
        writer.go_to(below(80) + 1, below(25) + 1);
        break;
      case 3:
        writer.write("\r\n");
        break;
      case 4:
        writer.put('\b');
        break;
      case 5:
        writer.go_to(below(80) + 1, 25);
        writer.write(std::string(static_cast<std::size_t>(below(200)), 'x'));
        break;
      default: {
        const int length = below(12) + 1;
        for (int i = 0; i < length; ++i) {
          auto c = static_cast<std::uint8_t>(below(256));
          if (c == '\a') c = 'a';
          writer.put(c);
        }
      }
    }
    if (below(3) == 0) {
      render();
      ASSERT_TRUE(shows_model()) << "after step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalSizes, RendererInStep,
                         ::testing::Values(std::pair{80, 25}, std::pair{80, 24}, std::pair{40, 10},
                                           std::pair{100, 30}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" +
                                  std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace numdemo::terminal
