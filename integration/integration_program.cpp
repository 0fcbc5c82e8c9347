// The entry point of every integration program: the program whose name the build gives
// (NUMDEMO_PROGRAM_NAME) runs the dialogue with its rule's texts and its rule, for
// f(x) = 4*sqrt(1-x^2) and g(x) = e^x + 1 on [0;1], whose sums approach pi and e as n grows.
#include <string>

#include "integration/integration_dialogue.hpp"
#include "integration/program_help.hpp"
#include "integration/quadrature_rules.hpp"
#include "numdemo/program.hpp"

namespace {

constexpr std::string_view this_program = NUMDEMO_PROGRAM_NAME;
constexpr std::optional<std::size_t> rule_place = integration::rule_of_program(this_program);
static_assert(rule_place.has_value(),
              "no rule in integration/quadrature_rules.hpp names this program as its own");
// Copies of what the program takes from its rule's facts, so that it holds no other rule's.
constexpr std::string_view help_line = integration::quadrature_rules[*rule_place].help_line;
constexpr integration::ProgramTexts texts = integration::quadrature_rules[*rule_place].texts;

}  // namespace

int main(int argc, char** argv) {
  static const std::string help = std::string(help_line) + std::string(integration::functions_help);
  numdemo::run_program(
      argc, argv, {.name = this_program, .help = help, .keys = integration::keys_help}, [] {
        integration::run_integration_dialogue(texts, integration::program_rule_at<*rule_place>);
      });
}
