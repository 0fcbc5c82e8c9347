/*
 * Turns a Markdown document into running prose with its figures, links and teaching units.
 * read_guide first overwrites unwanted parts with blanks in a copy of equal length, so byte
 * offsets taken from the document stay valid through each pass. It then squeezes the blanks and
 * records where raw bytes land in the prose and which line prose bytes come from. Link positions
 * go through that map, and number_tokens scans the finished prose before read_guide fills in the
 * line numbers. Units are matched on the original lines, because the squeezed prose has lost its
 * line starts.
 */
#include "documents/guide_text.hpp"

#include <algorithm>
#include <regex>
#include <sstream>

#include "documents/document_examples.hpp"

namespace numdemo::testing {

namespace {

// One code point of UTF-8 text at a byte offset, and its length in bytes.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};

// Past the end both value and length are 0, and the character tests below reject 0, so callers can
// look ahead without bounds checks. A sequence cut off by the end counts as one byte.
CodePoint code_point(const std::string& text, std::size_t at) {
  if (at >= text.size()) return {0, 0};
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {first, 1};
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
  if (at + length > text.size()) return {first, 1};
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // "²", bytes C2 B2, that leaves 2, which shifts to 0x80 and joins 0x32 to give 0xB2.
  char32_t value = first & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
  return {value, length};
}

bool is_ascii_digit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool is_superscript_digit(char32_t c) {
  // Unicode keeps ¹, ² and ³ in Latin-1, apart from ⁰ and ⁴ to ⁹, so a single range cannot cover
  // the ten.
  return c == U'⁰' || c == U'¹' || c == U'²' || c == U'³' || (c >= U'⁴' && c <= U'⁹');
}

bool is_superscript_sign(char32_t c) {
  return c == U'⁻' || c == U'⁺';
}

// A character of a word or name: letters of any script the documents use, modifier and
// subscript letters and digits ("log₁₀", "2ᵐ"), ASCII digits and the underscore.
bool is_word_character(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0 || c == '_';
  // × (0xD7) and ÷ (0xF7) lie among the Latin letters but must not join words: "3×4" has to give 3
  // and 4. Superscript digits are outside these ranges too, which lets "x²" split into a word and
  // a figure.
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF) ||
         (c >= 0x2B0 && c <= 0x2FF) || (c >= 0x1D00 && c <= 0x1DBF) || (c >= 0x2080 && c <= 0x209C);
}

bool is_hex_word(const std::string& word) {
  bool digit = false;
  for (char c : word) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!(c >= 'A' && c <= 'F')) {
      return false;
    }
  }
  // Without the digit, a capitalised word such as "FACE" would pass as a number.
  return digit && word.size() >= 2;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Blanks bytes [from, to) of the text, keeping its line ends.
void blank(std::string& prose, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < prose.size(); ++i) {
    if (prose[i] != '\n') prose[i] = ' ';
  }
}

}  // namespace

std::vector<NumberToken> number_tokens(const std::string& text) {
  std::vector<NumberToken> tokens;
  std::size_t at = 0;
  char32_t previous = ' ';
  const auto at_code = [&](std::size_t i) { return code_point(text, i); };
  while (at < text.size()) {
    const CodePoint c = at_code(at);
    const CodePoint next = at_code(at + c.length);
    // A minus belongs to the figure only when no word or digit touches it on the left: " -20"
    // gives -20, but "10-20" gives 10 and 20, and "x-1" gives 1.
    const bool sign_before_digit = (c.value == '-' || c.value == U'−') &&
                                   is_ascii_digit(next.value) && !is_word_character(previous) &&
                                   !is_ascii_digit(previous);
    const bool superscript_start =
        is_superscript_digit(c.value) ||
        (is_superscript_sign(c.value) && is_superscript_digit(next.value));
    if (is_word_character(c.value) && !is_ascii_digit(c.value)) {
      // A word: a number only when all of it is hex digits with a digit among them.
      std::size_t end = at;
      while (end < text.size() && is_word_character(at_code(end).value)) end += at_code(end).length;
      const std::string word = text.substr(at, end - at);
      if (is_hex_word(word)) tokens.push_back({at, word, 0});
      // Any letter would do: it tells the sign test that a word has just ended.
      previous = 'a';
      at = end;
      continue;
    }
    if (!(is_ascii_digit(c.value) || sign_before_digit || superscript_start)) {
      previous = c.value;
      at += c.length;
      continue;
    }
    if (is_ascii_digit(c.value) && is_word_character(previous)) {
      at += c.length;
      continue;
    }
    // The figure: its digits and what joins them.
    std::size_t end = at + c.length;
    // A joining sign is taken only if the figure goes on after it, so the full stop in "20." stays
    // out. "1.04E+06" is read as digits, point, digits, "E+" in one step, digits.
    for (;;) {
      const CodePoint here = at_code(end);
      const CodePoint after = at_code(end + here.length);
      // One byte back is enough to recognise an ASCII digit; after a superscript digit it lands on
      // that character's last byte, which does not decode to one.
      const char32_t before = end > at ? at_code(end - 1).value : 0;
      if (is_ascii_digit(here.value) || is_superscript_digit(here.value)) {
        end += here.length;
      } else if (is_superscript_sign(here.value) && is_superscript_digit(after.value)) {
        end += here.length;
      } else if ((here.value == '.' || here.value == ',') && is_ascii_digit(before) &&
                 is_ascii_digit(after.value)) {
        end += here.length;
      } else if (here.value == 'E' && (after.value == '+' || after.value == '-') &&
                 is_ascii_digit(at_code(end + 2).value) && is_ascii_digit(before)) {
        end += 2;
      } else if (here.value == U'·' && text.compare(end + here.length, 2, "10") == 0 &&
                 (is_superscript_digit(at_code(end + here.length + 2).value) ||
                  is_superscript_sign(at_code(end + here.length + 2).value))) {
        // "·10" is taken whole and only with an exponent behind it: "4.20·10⁻⁵" is one figure,
        // "2·10" is two.
        end += here.length + 2;
      } else {
        break;
      }
    }
    if (is_word_character(at_code(end).value) && is_ascii_digit(at_code(end - 1).value)) {
      // Digits that run into letters: a name ("3D") or a hex word ("7DCDCCCCCC4C").
      std::size_t word_end = end;
      while (word_end < text.size() && is_word_character(at_code(word_end).value)) {
        word_end += at_code(word_end).length;
      }
      // The word starts at the figure's first byte, so "20ms" is judged as a whole, fails the hex
      // test and gives no token.
      const std::string word = text.substr(at, word_end - at);
      if (is_hex_word(word)) tokens.push_back({at, word, 0});
      previous = 'a';
      at = word_end;
      continue;
    }
    tokens.push_back({at, text.substr(at, end - at), 0});
    previous = at_code(end - 1).value;
    at = end;
  }
  return tokens;
}

GuideText read_guide(const std::string& document, const std::string& name) {
  GuideText guide;
  std::string raw = document;
  const std::vector<std::string> lines = lines_of(document);
  std::vector<std::size_t> line_start;
  for (std::size_t at = 0, i = 0; i < lines.size(); ++i) {
    line_start.push_back(at);
    at += lines[i].size() + 1;
  }
  // This extra entry lets a range end after the last line, whether or not the document ends in a
  // line end.
  line_start.push_back(document.size());
  const auto offset_of_line = [&](int line) {  // from 1; the end past the last line
    return line_start[static_cast<std::size_t>(
        std::clamp(line, 1, static_cast<int>(lines.size()) + 1) - 1)];
  };

  // The blocks that run: from their opening to their closing fence.
  for (const FencedBlock& block : fenced_blocks(document, name)) {
    const ExampleKind kind = kind_of(block);
    if (kind != ExampleKind::shell && kind != ExampleKind::screen) continue;
    const int closing = block.line + static_cast<int>(block.lines.size()) + 1;
    blank(raw, offset_of_line(block.line), offset_of_line(closing + 1));
  }
  // HTML comments.
  for (std::size_t at = raw.find("<!--"); at != std::string::npos; at = raw.find("<!--", at + 1)) {
    const std::size_t end = raw.find("-->", at);
    // A comment that is never closed blanks the rest of the document.
    blank(raw, at, end == std::string::npos ? raw.size() : end + 3);
  }
  // The markers of numbered lists.
  static const std::regex marker(R"(^(\s*)(\d+\.)\s)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    if (std::regex_search(lines[i], match, marker)) {
      const std::size_t from = line_start[i] + static_cast<std::size_t>(match.length(1));
      blank(raw, from, from + static_cast<std::size_t>(match.length(2)));
    }
  }
  // Links: the text stays, the address is blanked and noted.
  struct RawLink {
    std::size_t from, to;
    std::string address;
  };
  std::vector<RawLink> raw_links;
  static const std::regex link(R"(\[([^\]]*)\]\(([^)\s]*)\))");
  // The iterator points into the string it searches, so it walks a copy while raw is being
  // changed.
  const std::string linked = raw;
  for (auto it = std::sregex_iterator(linked.begin(), linked.end(), link);
       it != std::sregex_iterator(); ++it) {
    const std::size_t text_from = static_cast<std::size_t>(it->position(0)) + 1;
    const std::size_t text_to = text_from + static_cast<std::size_t>(it->length(1));
    raw_links.push_back({text_from, text_to, (*it)[2].str()});
    // For "[a](b)" at offset 10 the text is [11, 12) and bytes 12 to 15 are blanked.
    blank(raw, text_to, static_cast<std::size_t>(it->position(0) + it->length(0)));
  }

  // The prose as it reads: every run of blanks and line ends one blank.
  std::vector<std::size_t> flat_of(raw.size() + 1);
  std::size_t line = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    while (line + 1 < line_start.size() && line_start[line + 1] <= i) ++line;
    // Set before a blank may be skipped, so dropped blanks map to the next kept byte: in
    // "ab\n\ncd" the second line end and the "c" both map to 3.
    flat_of[i] = guide.prose.size();
    const bool space = raw[i] == ' ' || raw[i] == '\n' || raw[i] == '\t';
    if (space && (guide.prose.empty() || guide.prose.back() == ' ')) continue;
    guide.prose += space ? ' ' : raw[i];
    guide.line_of.push_back(static_cast<int>(line + 1));
  }
  flat_of[raw.size()] = guide.prose.size();
  for (const RawLink& raw_link : raw_links) {
    const std::size_t from = flat_of[raw_link.from];
    const std::size_t to = flat_of[raw_link.to];
    guide.links.push_back({from, guide.prose.substr(from, to - from), raw_link.address});
  }
  guide.numbers = number_tokens(guide.prose);
  // line_of has one entry per byte of prose, so a token's offset indexes it directly.
  for (NumberToken& token : guide.numbers) token.line = guide.line_of[token.at];

  // The units.
  static const std::regex unit_heading(R"(^## Einheit (\d+): (.+)$)");
  static const std::regex duration(R"(^\*Dauer: (\d+) Minuten\*$)");
  static const std::regex section(R"(^\*\*([^*]+)\.\*\*)");
  bool in_unit = false;  // until the next heading of another kind
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    if (std::regex_match(lines[i], match, unit_heading)) {
      // std::stoi throws std::out_of_range if the digits exceed an int. Setting in_unit only after
      // this push keeps units.back() valid below.
      guide.units.push_back({std::stoi(match[1]), match[2], 0, {}, static_cast<int>(i + 1)});
      in_unit = true;
    } else if (lines[i].starts_with("#")) {
      in_unit = false;
    } else if (in_unit && guide.units.back().minutes == 0 &&
               std::regex_match(lines[i], match, duration)) {
      // Zero minutes means no duration has been read yet, so a later duration line does not
      // replace the first.
      guide.units.back().minutes = std::stoi(match[1]);
    } else if (in_unit && std::regex_search(lines[i], match, section)) {
      guide.units.back().sections.push_back(match[1]);
    }
  }
  return guide;
}

}  // namespace numdemo::testing
