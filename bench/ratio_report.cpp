/*
 * Collects each benchmark's time and counters as the runs come in and, once they are over, prints
 * how real6 compares with its peers and which goals it meets. ReportRuns passes the runs on to the
 * console reporter and keeps one record per run name, plus the order in which names first
 * appeared. Finalize then prints the tables from those records alone, so the printing methods
 * change nothing. Names tie it together: the part after the last slash picks the column, the part
 * before it the row. A record that is absent shows as a dash or "not run", so a filtered run still
 * gives a usable report.
 */
#include "ratio_report.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace bench {

namespace {

// real6 against its peers; native against portable, the two wide forms of Real6 itself.
constexpr std::string_view implementations[] = {"real6", "mpfr40", "double", "native", "portable"};

double nanoseconds_per(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kSecond:
      return 1e9;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kMicrosecond:
      return 1e3;
    case benchmark::kNanosecond:
      break;
  }
  return 1.0;
}

// "op_latency/add/real6" -> {"op_latency/add", "real6"}; no known implementation -> {"", ""}.
std::pair<std::string, std::string> split_implementation(const std::string& name) {
  // Only the last slash counts, since operation names contain slashes themselves. A name that ends
  // in anything but a listed implementation, such as terminal/type_char, yields the empty pair and
  // so stays out of the ratio tables.
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string tail = name.substr(slash + 1);
  if (std::find(std::begin(implementations), std::end(implementations), tail) ==
      std::end(implementations)) {
    return {};
  }
  return {name.substr(0, slash), tail};
}

// The pattern must consume exactly one double. Text beyond 63 characters is cut off, not written
// past the buffer.
std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// The unit is chosen before rounding: 1500 becomes "1.50 us", while 999.999 still prints as
// "1000.00 ns".
std::string time_text(double ns) {
  if (ns >= 1e6) return format("%.2f ms", ns / 1e6);
  if (ns >= 1e3) return format("%.2f us", ns / 1e3);
  return format("%.2f ns", ns);
}

// A run that measured nothing: it failed, or (from Google Benchmark 1.8 on) was skipped. 1.7
// marks a failure with error_occurred; 1.8 replaced that with skipped, an enumeration whose
// zero is "not skipped". The run type is a template parameter so that only the member the
// library has is looked at.
template <typename RunOfTheLibrary>
bool measured_nothing(const RunOfTheLibrary& run) {
  if constexpr (requires { run.error_occurred; }) {
    return run.error_occurred;
  } else {
    return run.skipped != decltype(run.skipped){};
  }
}

// What a goal asks of the ratio it names.
enum class Direction {
  real6_at_most,    // time(real6) / time(peer) <= bound
  real6_faster_by,  // time(peer) / time(real6) >= bound
};

// A goal for one operation, or with a trailing slash for each measured operation of the group
// (quad/: every rule of the programs' list).
struct TimeGoal {
  const char* operation;
  const char* peer;
  Direction direction;
  double bound;
};

// The peer is spelled as the last part of a benchmark name, because print_goals builds the lookup
// key from it. A missed goal only changes the printed verdict, not the program's exit status.
constexpr TimeGoal time_goals[] = {
    {"op_latency/add", "double", Direction::real6_at_most, 4.0},
    {"op_latency/add", "mpfr40", Direction::real6_faster_by, 2.5},
    {"op_latency/mul", "double", Direction::real6_at_most, 4.0},
    {"op_latency/mul", "mpfr40", Direction::real6_faster_by, 2.5},
    {"op_latency/div", "double", Direction::real6_at_most, 2.5},
    {"op_latency/div", "mpfr40", Direction::real6_faster_by, 1.8},
    {"op_latency/sqrt", "mpfr40", Direction::real6_at_most, 2.5},
    {"op_latency/exp", "mpfr40", Direction::real6_faster_by, 7.0},
    {"quad/", "mpfr40", Direction::real6_faster_by, 4.0},
};

}  // namespace

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (measured_nothing(run)) continue;
    // With repetitions, the median stands for the family; otherwise the single run does.
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    // Of the aggregates only the median is kept; a mean or standard deviation stored under the
    // same run name would overwrite it.
    if (aggregate && run.aggregate_name != "median") continue;
    const std::string name = run.run_name.str();
    // This must come before measured_[name] creates the entry, or the name would never enter
    // order_ and its row would be missing.
    if (!measured_.count(name)) order_.push_back(name);
    // The first repetition is stored provisionally and later ones are skipped; the median, when it
    // arrives, replaces the stored values.
    if (!aggregate && measured_.count(name) && run.repetitions > 1) continue;
    Measured& m = measured_[name];
    m.counters.clear();
    for (const auto& [counter, value] : run.counters) m.counters[counter] = value.value;
    // Per item where the benchmark counts items (several operations per iteration), so that
    // the table reads as the time of one operation; otherwise per iteration.
    const auto items = m.counters.find("items_per_second");
    // A rate of 5e8 items per second gives 1e9 / 5e8 = 2 ns per item. The test for a positive rate
    // keeps a zero from becoming a divisor.
    m.nanoseconds = items != m.counters.end() && items->second > 0
                        ? 1e9 / items->second
                        : run.GetAdjustedCPUTime() * nanoseconds_per(run.time_unit);
  }
}

// Returns null for a name without a record. Unlike operator[], the lookup adds no entry, so asking
// for an absent peer leaves no trace.
const RatioReport::Measured* RatioReport::find(const std::string& name) const {
  const auto it = measured_.find(name);
  return it == measured_.end() ? nullptr : &it->second;
}

// The tables have to wait until here, because a ratio needs both of its runs and they are reported
// separately.
void RatioReport::Finalize() {
  benchmark::ConsoleReporter::Finalize();
  print_comparisons();
  print_wide_forms();
  print_goals();
}

void RatioReport::print_comparisons() const {
  std::ostream& out = GetOutputStream();
  const std::vector<std::string> operations = operations_of({"real6", "mpfr40", "double"});
  if (operations.empty()) return;

  char line[160];
  std::snprintf(line, sizeof line, "\n%-24s %12s %12s %12s %13s %13s\n", "CPU time per item",
                "real6", "mpfr40", "double", "mpfr40/real6", "real6/double");
  out << line << std::string(92, '-') << '\n';
  for (const std::string& operation : operations) {
    const Measured* real6 = find(operation + "/real6");
    const Measured* mpfr = find(operation + "/mpfr40");
    const Measured* hardware = find(operation + "/double");
    const auto time = [](const Measured* m) { return m ? time_text(m->nanoseconds) : "-"; };
    // With real6 at 5 ns, mpfr40 at 15 ns and double at 2 ns the row shows 3.00x and 2.50x: a
    // large first ratio favours real6, a large second one does not.
    const auto ratio = [](const Measured* num, const Measured* den) {
      return num && den ? format("%.2fx", num->nanoseconds / den->nanoseconds) : "-";
    };
    std::snprintf(line, sizeof line, "%-24s %12s %12s %12s %13s %13s\n", operation.c_str(),
                  time(real6).c_str(), time(mpfr).c_str(), time(hardware).c_str(),
                  ratio(mpfr, real6).c_str(), ratio(real6, hardware).c_str());
    out << line;
  }
}

// Lists each operation once, in the order first measured, if at least one of the wanted
// implementations has a record; the others may be absent.
std::vector<std::string> RatioReport::operations_of(
    std::initializer_list<std::string_view> wanted) const {
  std::vector<std::string> operations;
  for (const std::string& name : order_) {
    const auto [operation, implementation] = split_implementation(name);
    if (operation.empty() ||
        std::find(wanted.begin(), wanted.end(), implementation) == wanted.end()) {
      continue;
    }
    if (std::find(operations.begin(), operations.end(), operation) == operations.end()) {
      operations.push_back(operation);
    }
  }
  return operations;
}

void RatioReport::print_wide_forms() const {
  const std::vector<std::string> operations = operations_of({"native", "portable"});
  if (operations.empty()) return;
  std::ostream& out = GetOutputStream();
  char line[160];
  std::snprintf(line, sizeof line, "\n%-24s %12s %12s %16s\n", "Wide forms, per item", "native",
                "portable", "portable/native");
  out << line << std::string(67, '-') << '\n';
  for (const std::string& operation : operations) {
    const Measured* native = find(operation + "/native");
    const Measured* portable = find(operation + "/portable");
    // The c_str() pointers belong to temporaries that live until this whole call ends, so they
    // cannot be moved into pointer variables beforehand.
    std::snprintf(line, sizeof line, "%-24s %12s %12s %16s\n", operation.c_str(),
                  native ? time_text(native->nanoseconds).c_str() : "-",
                  portable ? time_text(portable->nanoseconds).c_str() : "-",
                  native && portable
                      ? format("%.2fx", portable->nanoseconds / native->nanoseconds).c_str()
                      : "-");
    out << line;
  }
}

void RatioReport::print_goals() const {
  std::ostream& out = GetOutputStream();
  char line[200];
  out << "\nGoals (ratios within this run)\n" << std::string(92, '-') << '\n';

  const auto print_goal = [&](const std::string& operation, const TimeGoal& goal) {
    const Measured* real6 = find(operation + "/real6");
    const Measured* peer = find(operation + "/" + goal.peer);
    const bool at_most = goal.direction == Direction::real6_at_most;
    const std::string wanted = at_most ? format("real6 within %.1fx of ", goal.bound) + goal.peer
                                       : format("real6 %.1fx faster than ", goal.bound) + goal.peer;
    std::string verdict = "not run";
    double ratio = 0;
    if (real6 && peer) {
      // The quotient is turned round to suit the direction, and a ratio equal to the bound is met.
      // Against a 2.5x faster goal, 6 ns for real6 and 15 ns for the peer give 2.500x, "met".
      ratio =
          at_most ? real6->nanoseconds / peer->nanoseconds : peer->nanoseconds / real6->nanoseconds;
      verdict = (at_most ? ratio <= goal.bound : ratio >= goal.bound) ? "met" : "MISSED";
    }
    std::snprintf(line, sizeof line, "%-24s %-34s %10s  %s\n", operation.c_str(), wanted.c_str(),
                  real6 && peer ? format("%.3fx", ratio).c_str() : "-", verdict.c_str());
    out << line;
  };
  for (const TimeGoal& goal : time_goals) {
    const std::string named = goal.operation;
    if (!named.ends_with('/')) {
      print_goal(named, goal);
      continue;
    }
    bool any = false;
    for (const std::string& operation : operations_of({"real6"})) {
      if (!operation.starts_with(named)) continue;
      print_goal(operation, goal);
      any = true;
    }
    if (!any) print_goal(named + "*", goal);
  }

  // The terminal goals compare bytes written, which do not drift at all.
  const auto bytes = [this](const char* name) -> const double* {
    const Measured* m = find(name);
    if (!m) return nullptr;
    const auto it = m->counters.find("bytes");
    return it == m->counters.end() ? nullptr : &it->second;
  };
  const double* typed = bytes("terminal/type_char");
  std::snprintf(line, sizeof line, "%-24s %-34s %10s  %s\n", "terminal/type_char",
                "at most 8 bytes", typed ? format("%.0f B", *typed).c_str() : "-",
                typed ? (*typed <= 8 ? "met" : "MISSED") : "not run");
  out << line;
  const double* scroll = bytes("terminal/scroll_new_row");
  const double* repaint = bytes("terminal/full_repaint");
  // A repaint count of zero cannot serve as a divisor and is treated like an absent run.
  const bool both = scroll && repaint && *repaint > 0;
  // For example, 150 bytes against a repaint of 2000 print as 7.5 % and meet the goal.
  std::snprintf(line, sizeof line, "%-24s %-34s %10s  %s\n", "terminal/scroll_new_row",
                "at most 10 % of a full repaint",
                both ? format("%.1f %%", 100 * *scroll / *repaint).c_str() : "-",
                both ? (*scroll <= 0.1 * *repaint ? "met" : "MISSED") : "not run");
  out << line;
}

}  // namespace bench
