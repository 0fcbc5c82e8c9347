// A document read for its figures: the prose a reader sees, every number in it, the links with
// the addresses they lead to, and the units of a teaching guide.
//
// The prose leaves out what other checks hold: the fenced blocks that run as examples (shell
// and screens, document_examples.hpp), the HTML comments, the addresses of links, and the
// markers of numbered lists. A number is a maximal run of digits, superscript digits and the
// signs that join them into one figure: "0.1", "-20", "−4.20·10⁻⁵", "1.04E+06", "2⁻³⁹", the
// "²" of "x²". Digits inside a word are part of a name, not a number: "Real6", "log₁₀",
// "real6_eval"; a word of hex digits with a digit in it is a number too ("7DCDCCCCCC4C").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace numdemo::testing {

struct NumberToken {
  std::size_t at = 0;  // byte offset in the prose
  std::string text;
  int line = 0;  // of the document, from 1
};

struct GuideLink {
  std::size_t at = 0;  // of its text in the prose
  std::string text;
  std::string address;
};

// A unit: "## Einheit N: TITLE", its duration from the line "*Dauer: M Minuten*", and the bold
// labels of its sections in their order.
struct GuideUnit {
  int number = 0;
  std::string title;
  int minutes = 0;
  std::vector<std::string> sections;
  int line = 0;
};

struct GuideText {
  // The document without the parts above, every run of blanks and line ends one blank, so that
  // a phrase reads the same wherever the lines break.
  std::string prose;
  std::vector<int> line_of;          // the document's line of each byte of prose
  std::vector<NumberToken> numbers;  // in the prose, in order
  std::vector<GuideLink> links;      // in the prose, in order
  std::vector<GuideUnit> units;      // in order
};

GuideText read_guide(const std::string& document, const std::string& name);

// The numbers of a text, as read_guide finds them in the prose.
std::vector<NumberToken> number_tokens(const std::string& text);

}  // namespace numdemo::testing
