#include "integration/integration_dialogue.hpp"

#include <cstdint>

#include "integration/grid_values.hpp"
#include "numdemo/console.hpp"
#include "numdemo/real6.hpp"

namespace integration {

namespace {

constexpr std::uint8_t bell = 7;
constexpr std::uint8_t answer_no = 'n';

void write_lines(int count) {
  for (int i = 0; i < count; ++i) numdemo::write_line();
}

void write_introduction(const ProgramTexts& texts) {
  write_lines(3);
  numdemo::write_text(intro_line_1);
  write_lines(2);
  numdemo::write_text(intro_line_2);
  write_lines(4);
  numdemo::write_text(texts.title);
  write_lines(2);
}

void write_result(std::string_view label, numdemo::Real6 result) {
  numdemo::write_text(label);
  numdemo::write_real(result, result_width, result_decimals);
  numdemo::write_line();
}

}  // namespace

void run_integration_dialogue(const ProgramTexts& texts, QuadratureRule rule) {
  for (;;) {
    numdemo::clear_screen();
    write_introduction(texts);
    // The number is typed right behind the prompt.
    numdemo::write_text(texts.count_prompt);
    const std::int16_t n = numdemo::read_integer();
    if (n == 0) {
      // No step 1/0 exists: the bell refuses the input and the calculation starts over.
      numdemo::write_char(bell);
      continue;
    }
    write_lines(4);
    const numdemo::Real6 h = generic::step_width<numdemo::Real6>(n);
    const QuadratureResults results = rule(n, h);
    write_result(texts.label_f, results.result_f);
    numdemo::write_line();
    write_result(texts.label_g, results.result_g);
    write_lines(texts.blank_lines_before_question);
    // No line end: the cursor waits behind the question, and the key is not echoed.
    numdemo::write_text(question_again);
    if (numdemo::read_key() == answer_no) numdemo::end_program(0);
  }
}

}  // namespace integration
