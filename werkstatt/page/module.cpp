// The Werkstatt's WebAssembly module: the answers of page_answers.hpp as C functions for the
// pages. Each answer lives until the next call, which is how the pages use it: read at once.
#include <string>

#include "werkstatt/page/page_answers.hpp"

namespace {

// The module's state: the answer given last, the evaluation whose rows reihe.html asks for and
// the grid of errors that quadratur.html draws.
std::string answer;
werkstatt::SeriesAnswers series;
werkstatt::QuadratureGridAnswers grid;

const char* keep(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

const char* werkstatt_number(const char* kind, const char* text) {
  return keep(werkstatt::number_answer(kind, text));
}

const char* werkstatt_flip(const char* hex, const char* bit) {
  return keep(werkstatt::flip_answer(hex, bit));
}

const char* werkstatt_arithmetic(const char* op, const char* a, const char* b) {
  return keep(werkstatt::arithmetic_answer(op, a, b));
}

const char* werkstatt_series(const char* variant, const char* x) {
  return keep(series.answer(variant, x));
}

const char* werkstatt_series_rows(const char* from, const char* count) {
  return keep(series.rows(from, count));
}

const char* werkstatt_quadrature(const char* rule, const char* integrand, const char* n,
                                 const char* curve) {
  return keep(werkstatt::quadrature_answer(rule, integrand, n, curve));
}

const char* werkstatt_quadrature_grid(const char* rule, const char* integrand, const char* from,
                                      const char* points) {
  return keep(grid.answer(rule, integrand, from, points));
}

}  // extern "C"
