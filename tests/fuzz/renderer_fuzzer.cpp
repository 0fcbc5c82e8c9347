// The renderer against a terminal emulator (libvterm). A Console runs on a platform that shows
// its model the way the terminal platform does, through the Renderer into the emulator; the fuzz
// input chooses the sizes of model and terminal (smaller and larger than the model), the glyph
// set, and a program of writes, line ends, clears, cursor moves, terminal resizes and scribbles
// by another program. After every frame the emulator shows exactly the viewport of the model,
// every cell's glyph, blank outside the model, with its cursor on the model's cursor; the
// viewport lies inside the model and holds the cursor.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "numdemo/code_page_437.hpp"
#include "numdemo/console.hpp"
#include "numdemo/platform.hpp"
#include "numdemo/terminal/renderer.hpp"
#include "support/renderer_platform.hpp"
#include "support/vterm_screen.hpp"

namespace {

using numdemo::GlyphSet;
using numdemo::Screen;

// The terminal: libvterm's screen, fed the renderer's frames.
class Emulator final : public numdemo::terminal::ByteSink {
 public:
  Emulator(int columns, int rows) : terminal_(columns, rows) {}

  void send(std::string_view bytes) override {
    history_.emplace_back("frame ");
    history_.back() += numdemo::fuzzing::quoted(bytes);
    terminal_.feed(bytes);
  }
  // Bytes that another program writes to the terminal, unseen by the renderer.
  void scribble(std::string_view bytes) {
    history_.emplace_back("scribble ");
    history_.back() += numdemo::fuzzing::quoted(bytes);
    terminal_.feed(bytes);
  }
  void resize(int columns, int rows) {
    history_.push_back("resize to " + std::to_string(columns) + " x " + std::to_string(rows));
    terminal_.resize(columns, rows);
  }

  char32_t character(int column, int row) const { return terminal_.character(column, row); }
  std::pair<int, int> cursor() const { return terminal_.cursor(); }
  int columns() const { return terminal_.columns(); }
  int rows() const { return terminal_.rows(); }
  // What reached the terminal, oldest first: for failure messages.
  std::string history() const {
    std::string text =
        "terminal " + std::to_string(first_columns_) + " x " + std::to_string(first_rows_) + "\n";
    for (const std::string& entry : history_) text += entry + "\n";
    return text;
  }
  std::string dump() const { return terminal_.dump(); }

 private:
  numdemo::testing::EmulatedTerminal terminal_;
  int first_columns_ = terminal_.columns();
  int first_rows_ = terminal_.rows();
  std::vector<std::string> history_;
};

// Shows the model as the terminal platform does, into the emulator, and checks the emulator
// after every frame.
class EmulatedTerminalPlatform final : public numdemo::testing::RendererPlatform<Emulator> {
 public:
  EmulatedTerminalPlatform(numdemo::DisplayFacts facts, int columns, int rows, GlyphSet glyphs)
      : RendererPlatform(facts, {columns, rows, glyphs}, columns, rows) {}

  void ring_bell() override {
    RendererPlatform::ring_bell();
    check_terminal("after the bell");
  }
  void show(const Screen& screen) override {
    RendererPlatform::show(screen);
    check_terminal("after a frame");
  }
  std::optional<numdemo::KeyEvent> wait_key() override { std::abort(); }
  [[noreturn]] void end_process(int) override { std::abort(); }

  // The terminal's size changes; the next frame repaints all.
  void resize_terminal(int columns, int rows) {
    sink().resize(columns, rows);
    RendererPlatform::resize_terminal(columns, rows);
  }
  // Another program draws on the terminal (a shell's job message); then the repaint.
  void scribble(std::string_view bytes) {
    sink().scribble(bytes);
    repaint_all();
    show(*screen());
  }

 private:
  char32_t expected_glyph(std::uint8_t code) const {
    return terminal().glyphs == GlyphSet::utf8
               ? numdemo::glyph_character(code)
               : static_cast<char32_t>(numdemo::glyph(code, GlyphSet::ascii)[0]);
  }

  // The comparison is not what is being explored: kept out of the coverage feedback, which also
  // makes it several times faster.
  [[clang::no_sanitize("coverage")]] void check_terminal(const char* when) const {
    const Screen& model = *screen();
    const Emulator& emulator = sink();
    const int first_column = renderer().viewport_column();
    const int first_row = renderer().viewport_row();
    const int view_columns = renderer().viewport_columns();
    const int view_rows = renderer().viewport_rows();
    FUZZ_CHECK(
        first_column >= 1 && first_row >= 1 && first_column + view_columns - 1 <= model.columns() &&
            first_row + view_rows - 1 <= model.rows(),
        "the viewport lies inside the model", when, ": viewport ", view_columns, " x ", view_rows,
        " at ", first_column, ",", first_row, " of a model ", model.columns(), " x ", model.rows());
    const int cursor_column = model.cursor_column() - first_column + 1;
    const int cursor_row = model.cursor_row() - first_row + 1;
    FUZZ_CHECK(cursor_column >= 1 && cursor_column <= view_columns && cursor_row >= 1 &&
                   cursor_row <= view_rows,
               "the viewport holds the cursor", when, ": model cursor ", model.cursor_column(), ",",
               model.cursor_row(), ", viewport at ", first_column, ",", first_row);

    for (int row = 1; row <= emulator.rows(); ++row) {
      for (int column = 1; column <= emulator.columns(); ++column) {
        char32_t expected = U' ';
        if (column <= view_columns && row <= view_rows) {
          expected =
              expected_glyph(model.cell(first_column + column - 1, first_row + row - 1).character);
        }
        const char32_t shown = emulator.character(column, row);
        FUZZ_CHECK(shown == expected, "the terminal shows the model's viewport", when,
                   ": terminal cell ", column, ",", row, " shows U+", std::hex,
                   static_cast<std::uint32_t>(shown), ", not U+",
                   static_cast<std::uint32_t>(expected), std::dec, "; viewport at ", first_column,
                   ",", first_row, " of a model ", model.columns(), " x ", model.rows(), "\n",
                   emulator.history(), emulator.dump());
      }
    }
    FUZZ_CHECK((emulator.cursor() == std::pair{cursor_column, cursor_row}),
               "the terminal's cursor is on the model's cursor", when, ": expected ", cursor_column,
               ",", cursor_row, "; viewport at ", first_column, ",", first_row, " of a model ",
               model.columns(), " x ", model.rows(), "\n", emulator.history(), emulator.dump());
  }
};

// At least two columns: libvterm keeps a pending wrap through a CR that leaves the cursor where
// it is, which on a terminal one column wide follows every glyph; terminals cancel it there.
int terminal_columns(FuzzedDataProvider& input) {
  return input.ConsumeIntegralInRange(2, 110);
}
int terminal_rows(FuzzedDataProvider& input) {
  return input.ConsumeIntegralInRange(1, 45);
}

std::int16_t width(FuzzedDataProvider& input) {
  return input.ConsumeIntegralInRange<std::int16_t>(-3, 90);
}

// Text that a shell or another program might leave: printable ASCII, line ends, a clear.
std::string scribbling(FuzzedDataProvider& input) {
  std::string text = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 40));
  for (char& c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b % 16 == 0) {
      c = '\n';
    } else if (b % 16 == 1) {
      c = '\r';
    } else if (b < 0x20 || b >= 0x7F) {
      c = static_cast<char>(0x20 + b % 0x5F);
    }
  }
  if (input.ConsumeBool()) text = "\033[2J" + text;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  numdemo::DisplayFacts facts;
  facts.columns = input.ConsumeIntegralInRange(70, 100);
  facts.rows = input.ConsumeIntegralInRange(20, 40);
  facts.cursor_column = input.ConsumeIntegralInRange(1, 100);
  facts.cursor_row = input.ConsumeIntegralInRange(1, 40);
  const int columns = terminal_columns(input);
  const int rows = terminal_rows(input);
  const GlyphSet glyphs = input.ConsumeBool() ? GlyphSet::ascii : GlyphSet::utf8;
  EmulatedTerminalPlatform platform(facts, columns, rows, glyphs);

  numdemo::Console console(platform);
  for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 11)) {
      case 0:
        console.clear_screen();
        break;
      case 1:
      case 2: {
        // Mostly onto the screen, now and then just beside it.
        const auto x = input.ConsumeIntegralInRange<int>(0, console.screen().columns() + 1);
        const auto y = input.ConsumeIntegralInRange<int>(0, console.screen().rows() + 1);
        console.go_to_xy(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        break;
      }
      case 3:
        console.write_line();
        break;
      case 4:
        console.write_char(input.ConsumeIntegral<std::uint8_t>(), width(input));
        break;
      case 5:
        console.write_integer(input.ConsumeIntegral<std::int32_t>(), width(input));
        break;
      case 6: {
        // A long run scrolls the model several times within one frame.
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 400);
        console.write_text(std::string(length, static_cast<char>(input.ConsumeIntegral<char>())));
        break;
      }
      case 7: {
        const int new_columns = terminal_columns(input);
        platform.resize_terminal(new_columns, terminal_rows(input));
        break;
      }
      case 8:
        platform.scribble(scribbling(input));
        break;
      default: {
        const std::string text =
            input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 40));
        console.write_text(text, width(input));
        break;
      }
    }
  }
  return 0;
}
