// The console report of real6_bench, followed by the ratios that matter.
//
// Absolute times drift on shared machines; ratios taken within one run do not drift much. After
// the usual table this report pairs every <group>/<operation>/real6 with its mpfr40 and double
// peers, then every wide/<operation>/native with its portable twin (the two wide forms of the
// arithmetic, wide_integer.hpp), and then states each goal with the ratio measured and whether it
// was met. The goals are information for the reader, not assertions: the exit code does not depend
// on them.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class RatioReport : public benchmark::ConsoleReporter {
 public:
  RatioReport() : benchmark::ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Measured {
    double nanoseconds = 0;  // CPU time per item, or per iteration where none are counted
    std::map<std::string, double> counters;
  };
  const Measured* find(const std::string& name) const;
  // The operations, in the order first run, that have a run of any of these implementations.
  std::vector<std::string> operations_of(std::initializer_list<std::string_view> wanted) const;
  void print_comparisons() const;
  void print_wide_forms() const;
  void print_goals() const;

  std::map<std::string, Measured> measured_;
  std::vector<std::string> order_;
};

}  // namespace bench
