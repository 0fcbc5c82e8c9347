// The chart data for the web page: the same CSV texts as numdemo_charts writes, made by this
// WebAssembly module in the page, with the project's reference library for the exact columns
// where numdemo_charts has MPFR. The first call computes all files; each text lives as long as
// the module.
#include <cstddef>
#include <string>
#include <vector>

#include "charts/chart_texts.hpp"
#include "charts/library_reference.hpp"

namespace {

struct File {
  std::string name;
  std::string text;
};

const std::vector<File>& files() {
  static const std::vector<File> computed = [] {
    std::vector<File> made;
    for (charts::ChartText& text : charts::chart_texts<charts::LibraryReference>()) {
      made.push_back({std::string(text.file), std::move(text.text)});
    }
    return made;
  }();
  return computed;
}

const File* file(int i) {
  return i >= 0 && i < static_cast<int>(files().size()) ? &files()[static_cast<std::size_t>(i)]
                                                        : nullptr;
}

}  // namespace

extern "C" {

// The number of files; the name (quadrature.csv, ...) and the text of file i, in the order of
// chart_texts; the empty text for an i beyond them.
int numdemo_chart_file_count() {
  return static_cast<int>(files().size());
}

const char* numdemo_chart_file_name(int i) {
  return file(i) == nullptr ? "" : file(i)->name.c_str();
}

const char* numdemo_chart_file_text(int i) {
  return file(i) == nullptr ? "" : file(i)->text.c_str();
}

}  // extern "C"
