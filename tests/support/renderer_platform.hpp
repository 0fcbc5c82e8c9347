// A platform that shows the Console's model the way the terminal platform does, through the
// terminal renderer, but into a byte sink in place of a tty: one rendered frame per show, a
// scroll noted for the renderer, the bell after a frame of its own, a repaint after a resize.
// It has no keyboard, raw mode or signals: a derived class says what wait_key and end_process
// do, and what the sink does with the frames (count them, feed them to an emulator).
//
// Header only, and needing neither gtest nor libvterm, so that the benchmarks use it as well as
// the fuzz targets.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <utility>

#include "numdemo/platform.hpp"
#include "numdemo/screen.hpp"
#include "numdemo/terminal/glyph_table.hpp"
#include "numdemo/terminal/renderer.hpp"

namespace numdemo::testing {

// The terminal the renderer paints: its size and the glyphs it shows.
struct RenderedTerminal {
  int columns = 80;
  int rows = 25;
  GlyphSet glyphs = GlyphSet::utf8;
};

template <std::derived_from<terminal::ByteSink> Sink>
class RendererPlatform : public Platform {
 public:
  // Reports facts to the Console and renders for the terminal; the sink is made from
  // sink_arguments.
  template <class... SinkArguments>
  RendererPlatform(DisplayFacts facts, RenderedTerminal terminal, SinkArguments&&... sink_arguments)
      : facts_(facts),
        terminal_(terminal),
        sink_(std::forward<SinkArguments>(sink_arguments)...),
        renderer_(terminal.glyphs) {}

  Sink& sink() { return sink_; }
  const Sink& sink() const { return sink_; }
  const terminal::Renderer& renderer() const { return renderer_; }
  const RenderedTerminal& terminal() const { return terminal_; }
  // The Console's screen model; null before take_over.
  const Screen* screen() const { return screen_; }

  // The terminal has a new size: a frame that repaints all is shown at once.
  void resize_terminal(int columns, int rows) {
    terminal_.columns = columns;
    terminal_.rows = rows;
    renderer_.resize_terminal(columns, rows);
    show(*screen_);
  }
  // Something else has drawn on the terminal: the next frame repaints all.
  void repaint_all() { renderer_.repaint_all(); }

  DisplayFacts display_facts() override { return facts_; }
  void take_over(const Screen& screen, std::atomic<bool>&) override {
    screen_ = &screen;
    renderer_.start(screen.columns(), screen.rows(), terminal_.columns, terminal_.rows);
    frame_.reserve(static_cast<std::size_t>(screen.columns() * screen.rows()) * 12 + 256);
  }
  void scrolled_up() override { renderer_.note_scroll(); }
  void ring_bell() override {
    renderer_.render(*screen_, frame_);
    frame_.append('\a');
    frame_.send();
  }
  void show(const Screen& screen) override {
    screen_ = &screen;
    renderer_.render(screen, frame_);
    frame_.send();
  }
  void discard_keys() override {}
  void hand_back() override {}
  void write_standard_output(std::string_view) override {}

 private:
  DisplayFacts facts_;
  RenderedTerminal terminal_;
  Sink sink_;
  terminal::Renderer renderer_;
  terminal::FrameBuffer frame_{sink_};
  const Screen* screen_ = nullptr;
};

}  // namespace numdemo::testing
