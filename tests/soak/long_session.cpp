// long_session: runs two programs through long sessions in a pseudo-terminal and reports their
// memory and their pace.
//
//   long_session [ROWS [CALCULATIONS]]      (defaults: 5000 rows, 1000 calculations)
//
// exp_series fills ROWS rows of its unstable table, so that from the 17th row on every row
// scrolls the screen; trapezoid_sums runs CALCULATIONS calculations one after the other. Every
// row and every calculation is checked on the screen: a row must show what the same entry
// showed the first time, a calculation its known sums. For each program the report gives
// VmRSS and VmHWM at the start, after the 100th row or calculation and at the end, and the
// average and largest time of the first 100 and of the last 100.
//
// Exit code 0; 1 when a screen was not as it should be or when the memory grew by more than
// 64 KiB after the 100th row or calculation, since the programs allocate nothing while they
// run. The times are reported, never judged.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "process_memory.hpp"
#include "session_steps.hpp"

namespace numdemo::soak {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds step_deadline = 10s;
constexpr long growth_bound_kib = 64;
constexpr int checkpoint = 100;

struct Measurements {
  const char* title;
  const char* unit;  // "row" or "calculation"
  ProcessMemory at_start;
  ProcessMemory at_checkpoint;
  ProcessMemory at_end;
  std::vector<std::chrono::microseconds> times;  // one per row or calculation
  int scrolls = 0;                               // of the screen, as the terminal saw them
};

ProcessMemory memory_of(const TerminalSession& session) {
  if (std::optional<ProcessMemory> memory = read_process_memory(session.pid())) return *memory;
  throw SessionFailure("cannot read /proc/" + std::to_string(session.pid()) + "/status");
}

// Times the step from its keys until the screen shows its end.
template <class Step>
std::chrono::microseconds timed(Step step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

// ---- exp_series: a long unstable table ----------------------------------------------------

// Entries of different term counts and both signs; a cycle of more than one, so that a row
// that failed to appear is never mistaken for its predecessor.
const char* const entries[] = {"1", "-10", "-20", "-50", "80", "0.5", "25", "-33.3", "0"};
constexpr int entry_count = static_cast<int>(std::size(entries));

Measurements run_exp_series(int rows) {
  Measurements m{"exp_series, unstable table", "row", {}, {}, {}, {}, 0};
  m.times.reserve(static_cast<std::size_t>(rows));
  TerminalSession session("exp_series");
  await(
      session, "menu",
      [](const TerminalSession& s) {
        return s.row(7).find("D E M O P R O G R A M M") != std::string::npos &&
               s.cursor() == std::pair(39, 18);
      },
      step_deadline);
  m.at_start = memory_of(session);
  session.type("I");
  await(
      session, "table head", [](const TerminalSession& s) { return s.cursor() == std::pair(3, 8); },
      step_deadline);

  std::vector<std::string> first_rows;  // each entry's row, the first time it was shown
  for (int k = 0; k < rows; ++k) {
    // The k-th entry (from 0) stands on row 8 + k until the table reaches the bottom; from the
    // 17th entry on, each completed row scrolls the screen once and ends up on row 23.
    const int filled_row = std::min(8 + k, 23);
    const int next_row = std::min(9 + k, 24);
    const int scrolls = std::max(0, k - 15);
    const std::size_t which = static_cast<std::size_t>(k % entry_count);
    const std::string* expected = which < first_rows.size() ? &first_rows[which] : nullptr;

    m.times.push_back(timed([&] {
      session.type(std::string(entries[which]) + "\r");
      await(
          session, "row " + std::to_string(k + 1) + " for " + entries[which],
          [&](const TerminalSession& s) {
            if (s.cursor() != std::pair(3, next_row) || s.scrolled_off() != scrolls) return false;
            const std::string text = s.row(filled_row);
            if (expected != nullptr) return text == *expected;
            return text.size() >= 66 && text.back() >= '0' && text.back() <= '9';
          },
          step_deadline);
    }));
    if (expected == nullptr) first_rows.push_back(session.row(filled_row));
    if (k + 1 == std::min(checkpoint, rows)) m.at_checkpoint = memory_of(session);
  }
  m.at_end = memory_of(session);
  m.scrolls = session.scrolled_off();

  session.type("\r");
  await(
      session, "menu after the table",
      [](const TerminalSession& s) { return s.cursor() == std::pair(39, 18); }, step_deadline);
  session.type("\x1b");
  await_exit(session, 0, step_deadline);
  return m;
}

// ---- trapezoid_sums: many calculations ----------------------------------------------------

struct KnownSums {
  const char* n;
  const char* f;
  const char* g;
};

const KnownSums known_sums[] = {
    {"1", "2.000000000", "2.859140914"},    {"2", "2.732050808", "2.753931092"},
    {"3", "2.917553379", "2.734162460"},    {"4", "2.995709068", "2.727221905"},
    {"10", "3.104518326", "2.719713491"},   {"100", "3.140417032", "2.718296147"},
    {"1000", "3.141555467", "2.718281972"}, {"-1", "-2.000000000", "-2.859140914"},
    {"-2", "-1.000000000", "-1.429570457"},
};
constexpr int known_count = static_cast<int>(std::size(known_sums));

const std::string prompt = "                     Anzahl der Teilintervalle n =";
const std::string label_f = "             Trapez-summe der Funktion f(x) = ";
const std::string label_g = "             Trapez-summe der Funktion g(x) = ";
const std::string question = "Wollen Sie eine weitere Berechnung durchführen ? (j/n)";

void await_prompt(TerminalSession& session) {
  await(
      session, "prompt for n",
      [](const TerminalSession& s) {
        return s.row(12) == prompt && s.row(17).empty() && s.cursor() == std::pair(52, 12);
      },
      step_deadline);
}

Measurements run_trapezoid_sums(int calculations) {
  Measurements m{"trapezoid_sums", "calculation", {}, {}, {}, {}, 0};
  m.times.reserve(static_cast<std::size_t>(calculations));
  TerminalSession session("trapezoid_sums");
  await_prompt(session);
  m.at_start = memory_of(session);

  for (int c = 0; c < calculations; ++c) {
    const KnownSums& sums = known_sums[c % known_count];
    m.times.push_back(timed([&] {
      session.type(std::string(sums.n) + "\r");
      await(
          session, "results of calculation " + std::to_string(c + 1) + " for n = " + sums.n,
          [&](const TerminalSession& s) {
            return s.cursor() == std::pair(55, 22) && s.row(22) == question &&
                   s.row(17) == label_f + sums.f && s.row(19) == label_g + sums.g;
          },
          step_deadline);
    }));
    if (c + 1 == std::min(checkpoint, calculations)) m.at_checkpoint = memory_of(session);
    if (c + 1 < calculations) {
      session.type("j");
      await_prompt(session);
    }
  }
  m.at_end = memory_of(session);

  session.type("n");
  await_exit(session, 0, step_deadline);
  return m;
}

// ---- the report ---------------------------------------------------------------------------

struct Pace {
  long average_us;
  long largest_us;
};

Pace pace(const std::vector<std::chrono::microseconds>& times, std::size_t from, std::size_t to) {
  long total = 0;
  long largest = 0;
  for (std::size_t i = from; i < to; ++i) {
    const long us = static_cast<long>(times[i].count());
    total += us;
    largest = std::max(largest, us);
  }
  return {to > from ? total / static_cast<long>(to - from) : 0, largest};
}

// Prints the measurements; returns whether the memory stayed within the bound.
bool report(const Measurements& m) {
  const std::size_t count = m.times.size();
  const std::size_t first = std::min<std::size_t>(checkpoint, count);
  const std::size_t last_from = count - std::min<std::size_t>(checkpoint, count);
  std::printf("%s: %zu %ss, %d scrolls of the screen\n", m.title, count, m.unit, m.scrolls);
  std::printf("  %-24s %10s %10s\n", "memory", "VmRSS kB", "VmHWM kB");
  const auto line = [](const std::string& when, const ProcessMemory& memory) {
    std::printf("  %-24s %10ld %10ld\n", when.c_str(), memory.resident_kib,
                memory.peak_resident_kib);
  };
  line("at the start", m.at_start);
  line("after " + std::string(m.unit) + " " + std::to_string(first), m.at_checkpoint);
  line("after " + std::string(m.unit) + " " + std::to_string(count), m.at_end);
  const Pace early = pace(m.times, 0, first);
  const Pace late = pace(m.times, last_from, count);
  std::printf("  time per %s, %ss 1-%zu: average %ld us, largest %ld us\n", m.unit, m.unit, first,
              early.average_us, early.largest_us);
  std::printf("  time per %s, %ss %zu-%zu: average %ld us, largest %ld us\n", m.unit, m.unit,
              last_from + 1, count, late.average_us, late.largest_us);
  const long resident_growth = m.at_end.resident_kib - m.at_checkpoint.resident_kib;
  const long peak_growth = m.at_end.peak_resident_kib - m.at_checkpoint.peak_resident_kib;
  const bool within = resident_growth <= growth_bound_kib && peak_growth <= growth_bound_kib;
  std::printf("  growth after %s %zu: VmRSS %+ld kB, VmHWM %+ld kB (bound %ld kB): %s\n", m.unit,
              first, resident_growth, peak_growth, growth_bound_kib, within ? "ok" : "MEMORY GREW");
  return within;
}

int count_argument(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 1000000) {
    throw std::invalid_argument(std::string("not a count from 1 to 1000000: ") + text);
  }
  return static_cast<int>(value);
}

}  // namespace
}  // namespace numdemo::soak

int main(int argc, char** argv) {
  using namespace numdemo::soak;
  try {
    if (argc > 3) throw std::invalid_argument("usage: long_session [ROWS [CALCULATIONS]]");
    const int rows = argc > 1 ? count_argument(argv[1]) : 5000;
    const int calculations = argc > 2 ? count_argument(argv[2]) : 1000;
    const Measurements table = run_exp_series(rows);
    const Measurements sums = run_trapezoid_sums(calculations);
    const bool table_within = report(table);
    const bool sums_within = report(sums);
    return table_within && sums_within ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "long_session: %s\n", failure.what());
    return 1;
  }
}
