// The bytes the terminal platform writes for the screen operations a student sees most: a
// typed character, a row of the e^x table, the scroll that makes room for a new row, a cleared
// screen and, for scale, a full repaint. The count goes into the counter "bytes" per
// operation; "frames" counts the writes (one per show).
//
// The screen is the real one: the comparison screen of exp_series filled with scripted entries
// until it has scrolled, drawn by the Console and the terminal platform's renderer. Only the
// terminal itself is replaced, by a sink that counts what would have been written to it. The
// platform below shows the model as the terminal platform does (one rendered frame per show,
// a scroll noted for the renderer, the bell after the frame: the test support's
// RendererPlatform) but has no tty, raw mode or signals.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmark_groups.hpp"

#if __has_include("exp_series/comparison_screen.hpp") && \
                  __has_include("numdemo/terminal/renderer.hpp")
#define NUMDEMO_BENCH_HAS_TERMINAL 1
#include "exp_series/comparison_screen.hpp"
#include "exp_series/series_methods.hpp"
#include "exp_series/series_variant.hpp"
#include "numdemo/console.hpp"
#include "numdemo/platform.hpp"
#include "numdemo/real6_text.hpp"
#include "numdemo/terminal/renderer.hpp"
#include "support/renderer_platform.hpp"
#endif

namespace bench {

#ifdef NUMDEMO_BENCH_HAS_TERMINAL

namespace {

using numdemo::Real6;

// Counts the bytes of the frames it is handed while armed.
class CountingSink final : public numdemo::terminal::ByteSink {
 public:
  void send(std::string_view bytes) override {
    if (!armed) return;
    bytes_ += bytes.size();
    ++frames_;
  }
  void reset() {
    bytes_ = 0;
    frames_ = 0;
  }
  std::uint64_t bytes() const { return bytes_; }
  std::uint64_t frames() const { return frames_; }

  bool armed = false;

 private:
  std::uint64_t bytes_ = 0;
  std::uint64_t frames_ = 0;
};

// Thrown when the program under test waits for a key that the script does not have.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waited for a key the script lacks") {}
};

// A scripted key, and whether the bytes its echo writes are counted.
struct ScriptedKey {
  numdemo::KeyEvent key;
  bool counted = false;
};

// The terminal platform's way of showing the model (support/renderer_platform.hpp), on a
// terminal of the model's size, with keys from a script.
class CountingPlatform final : public numdemo::testing::RendererPlatform<CountingSink> {
 public:
  CountingPlatform() : RendererPlatform({}, {}) {}  // 80 x 25

  // Queues one key per byte; Enter carries its scan code.
  void type(std::string_view bytes, bool counted) {
    for (const char c : bytes) {
      const auto code = static_cast<std::uint8_t>(c);
      script_.push_back({{code, static_cast<std::uint8_t>(code == '\r' ? 28 : 0)}, counted});
    }
  }
  void forget_script() {
    script_.clear();
    next_ = 0;
  }
  void rewind_script() { next_ = 0; }

  // The bytes after a key, up to the next wait, are its echo: counted if the key is.
  std::optional<numdemo::KeyEvent> wait_key() override {
    if (next_ == script_.size()) throw ScriptExhausted();
    const ScriptedKey& next = script_[next_++];
    sink().armed = next.counted;
    return next.key;
  }
  [[noreturn]] void end_process(int) override { throw std::logic_error("the program ended"); }

 private:
  std::vector<ScriptedKey> script_;
  std::size_t next_ = 0;
};

// The arguments of a lesson, more than the table has rows, so that it scrolls.
constexpr std::string_view lesson_entries[] = {
    "80", "-50", "1", "-1", "2",  "10", "-10", "20", "-20", "50",
    "64", "0",   "5", "30", "40", "70", "3",   "-5", "15",  "0.5",
};

// Starts a Console on the platform and fills the comparison screen with the lesson's rows;
// the empty entry at the end leaves the table as it stands, cursor on the bottom row.
void fill_table(CountingPlatform& platform) {
  platform.forget_script();
  numdemo::console_start(platform);
  for (std::string_view entry : lesson_entries) {
    platform.type(entry, false);
    platform.type("\r", false);
  }
  platform.type("\r", false);
  exp_series::comparison_screen(exp_series::unstable_variant);
  platform.forget_script();
  platform.sink().armed = false;
  platform.sink().reset();
}

void report(benchmark::State& state, const CountingSink& sink, std::uint64_t operations) {
  const auto per = [&](std::uint64_t n) {
    return operations == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(operations);
  };
  state.counters["bytes"] = per(sink.bytes());
  state.counters["frames"] = per(sink.frames());
}

// Runs a benchmark body, turning a script that ran out into a reported error.
template <class Body>
void guarded(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// The table row of the middle of the screen that the row benchmarks reuse.
constexpr std::uint8_t middle_row = 14;

// Typing a character: the line editor's echo of one digit in the entry field of a table row.
// Each iteration types two entries of five digits into the same field, different digits each
// time so that every echo changes the cell; only the digits' echoes are counted, not Enter's.
void type_char(benchmark::State& state) {
  static CountingPlatform platform;
  guarded(state, [&] {
    fill_table(platform);
    for (const std::string_view entry : {"12345", "67890"}) {
      platform.type(entry, true);
      platform.type("\r", false);
    }
    std::uint64_t typed = 0;
    for (auto _ : state) {
      for (int entry = 0; entry < 2; ++entry) {
        numdemo::go_to_xy(3, middle_row);
        numdemo::Text line = numdemo::read_line();
        benchmark::DoNotOptimize(line);
        typed += line.size();
      }
      platform.rewind_script();
    }
    report(state, platform.sink(), typed);
  });
}

// The values of one table row, computed before timing.
struct RowValues {
  Real6 approximation;
  Real6 exact;
  Real6 error;
  std::int16_t terms;
};

RowValues row_values(Real6 x) {
  RowValues v;
  const exp_series::SeriesResult sum = exp_series::exp_series_unstable(x);
  v.approximation = sum.value;
  v.terms = sum.term_count;
  v.exact = numdemo::real_exp(x);
  v.error = exp_series::relative_error_percent(v.exact, v.approximation);
  return v;
}

// The writes with which the comparison screen fills the row of an entry just read: Enter has
// left the cursor in column 1 of the row below.
void write_result_row(const RowValues& v) {
  const std::uint8_t row = static_cast<std::uint8_t>(numdemo::where_y() - 1);
  numdemo::go_to_xy(12, row);
  numdemo::write_real(v.approximation, 14);
  numdemo::go_to_xy(30, row);
  numdemo::write_real(v.exact, 14);
  numdemo::go_to_xy(50, row);
  numdemo::write_real(v.error, 9);
  numdemo::go_to_xy(66, row);
  numdemo::write_integer(v.terms, 5);
  numdemo::write_line();
}

// One table row: the entry 80 typed into an empty row in the middle of a full table, Enter,
// and the four values written into the row. Emptying the row again is not timed or counted.
void exp_table_row(benchmark::State& state) {
  static CountingPlatform platform;
  guarded(state, [&] {
    fill_table(platform);
    const RowValues values = row_values(numdemo::real(80));
    platform.type("80\r", true);
    const auto empty_the_row = [&] {
      platform.sink().armed = false;
      numdemo::go_to_xy(1, middle_row);
      numdemo::write_text(exp_series::empty_row);
      numdemo::go_to_xy(3, middle_row);
      platform.rewind_script();
    };
    const auto fill_the_row = [&] {
      Real6 x;
      numdemo::Text line;
      exp_series::read_argument(line, x);
      write_result_row(values);
      platform.sink().armed = false;
    };
    // Once before counting, so that the terminal's cursor starts where it will start every time.
    empty_the_row();
    fill_the_row();
    platform.sink().reset();
    for (auto _ : state) {
      state.PauseTiming();
      empty_the_row();
      state.ResumeTiming();
      fill_the_row();
    }
    report(state, platform.sink(), static_cast<std::uint64_t>(state.iterations()));
  });
}

// A result row as one text, laid out in its columns as the table shows it.
std::string result_row_text(Real6 x, const RowValues& v) {
  std::string row(exp_series::empty_row);
  const auto place = [&row](std::size_t column, std::string_view text) {
    row.replace(column - 1, text.size(), text);
  };
  place(3, numdemo::format_fixed(x, 0).view());
  place(12, numdemo::format_scientific(v.approximation, 14).view());
  place(30, numdemo::format_scientific(v.exact, 14).view());
  place(50, numdemo::format_scientific(v.error, 9).view());
  const std::string terms = std::to_string(v.terms);
  row.resize(70, ' ');
  place(71 - terms.size(), terms);
  return row;
}

// The scroll with a new row: a line end on the bottom row of the full table scrolls it up by
// one, and a result row is written into the blank bottom row. Each iteration leaves the screen
// as it found it, one row further on.
void scroll_new_row(benchmark::State& state) {
  static CountingPlatform platform;
  guarded(state, [&] {
    fill_table(platform);
    const std::string row = result_row_text(numdemo::real(80), row_values(numdemo::real(80)));
    numdemo::go_to_xy(1, 25);
    numdemo::write_text(row);
    platform.sink().armed = true;
    for (auto _ : state) {
      numdemo::write_line();
      numdemo::write_text(row);
    }
    platform.sink().armed = false;
    report(state, platform.sink(), static_cast<std::uint64_t>(state.iterations()));
  });
}

// The characters of every row as the screen shows them now, to write them back later.
std::vector<std::string> screen_rows() {
  const numdemo::Screen& screen = numdemo::console().screen();
  std::vector<std::string> rows;
  for (int row = 1; row <= screen.rows(); ++row) {
    std::string text;
    for (int column = 1; column <= screen.columns(); ++column) {
      text.push_back(static_cast<char>(screen.cell(column, row).character));
    }
    // The bottom-right cell cannot be written without a scroll; the table never uses it.
    if (row == screen.rows()) text.pop_back();
    rows.push_back(std::move(text));
  }
  return rows;
}

// Clearing the full table. Writing the table back for the next iteration is not timed.
void clear_screen(benchmark::State& state) {
  static CountingPlatform platform;
  guarded(state, [&] {
    fill_table(platform);
    const std::vector<std::string> rows = screen_rows();
    for (auto _ : state) {
      platform.sink().armed = true;
      numdemo::clear_screen();
      platform.sink().armed = false;
      state.PauseTiming();
      for (std::size_t r = 0; r < rows.size(); ++r) {
        numdemo::go_to_xy(1, static_cast<std::uint8_t>(r + 1));
        numdemo::write_text(rows[r]);
      }
      state.ResumeTiming();
    }
    report(state, platform.sink(), static_cast<std::uint64_t>(state.iterations()));
  });
}

// A full repaint of the full table, as after a resize or a return from a stop: the terminal is
// cleared and every cell that is not blank is written again.
void full_repaint(benchmark::State& state) {
  static CountingPlatform platform;
  guarded(state, [&] {
    fill_table(platform);
    platform.sink().armed = true;
    for (auto _ : state) {
      platform.repaint_all();
      numdemo::write_text("");
    }
    platform.sink().armed = false;
    report(state, platform.sink(), static_cast<std::uint64_t>(state.iterations()));
  });
}

}  // namespace

void register_terminal_benchmarks() {
  benchmark::RegisterBenchmark("terminal/type_char", type_char);
  benchmark::RegisterBenchmark("terminal/exp_table_row", exp_table_row);
  benchmark::RegisterBenchmark("terminal/scroll_new_row", scroll_new_row);
  benchmark::RegisterBenchmark("terminal/clear_screen", clear_screen);
  benchmark::RegisterBenchmark("terminal/full_repaint", full_repaint);
}

#else

void register_terminal_benchmarks() {}

#endif  // NUMDEMO_BENCH_HAS_TERMINAL

}  // namespace bench
