#include "documents/document_examples.hpp"

#include <cctype>
#include <regex>
#include <sstream>

namespace numdemo::testing {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The text of a line that is one HTML comment, or nothing.
std::optional<std::string> comment_text(const std::string& line) {
  const std::string text = trimmed(line);
  if (!text.starts_with("<!--") || !text.ends_with("-->") || text.size() < 7) return {};
  return trimmed(text.substr(4, text.size() - 7));
}

// Reads a quoted string at position, with the escapes \r, \e, \\, \" and \xHH; moves position
// past it.
std::optional<std::string> quoted(const std::string& text, std::size_t& position) {
  if (position >= text.size() || text[position] != '"') return {};
  std::string value;
  for (++position; position < text.size(); ++position) {
    char c = text[position];
    if (c == '"') {
      ++position;
      return value;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++position >= text.size()) return {};
    switch (text[position]) {
      case 'r':
        value += '\r';
        break;
      case 'e':
        value += '\x1b';
        break;
      case '\\':
        value += '\\';
        break;
      case '"':
        value += '"';
        break;
      case 'x': {
        if (position + 2 >= text.size() ||
            !std::isxdigit(static_cast<unsigned char>(text[position + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[position + 2]))) {
          return {};
        }
        value += static_cast<char>(std::stoi(text.substr(position + 1, 2), nullptr, 16));
        position += 2;
        break;
      }
      default:
        return {};
    }
  }
  return {};
}

void skip_blanks(const std::string& text, std::size_t& position) {
  while (position < text.size() && text[position] == ' ') ++position;
}

bool word(const std::string& text, std::size_t& position, const std::string& expected) {
  skip_blanks(text, position);
  if (text.compare(position, expected.size(), expected) != 0) return false;
  position += expected.size();
  skip_blanks(text, position);
  return true;
}

}  // namespace

std::vector<FencedBlock> fenced_blocks(const std::string& text, const std::string& document) {
  std::vector<FencedBlock> blocks;
  std::istringstream lines(text);
  std::string previous;
  std::optional<FencedBlock> open;
  std::size_t indent = 0;
  int number = 0;
  for (std::string line; std::getline(lines, line); previous = line) {
    ++number;
    const std::string text_of_line = trimmed(line);
    if (open) {
      if (text_of_line == "```") {
        blocks.push_back(std::move(*open));
        open.reset();
      } else {
        // A block inside a list item is indented as its fence is.
        const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
        open->lines.push_back(line.substr(std::min(indent, first)));
      }
    } else if (text_of_line.starts_with("```")) {
      open = FencedBlock{document,
                         number,
                         trimmed(text_of_line.substr(3)),
                         comment_text(previous).value_or(""),
                         {}};
      indent = line.find_first_not_of(' ');
    }
  }
  if (open) blocks.push_back(std::move(*open));  // unclosed: still an example to account for
  return blocks;
}

ExampleKind kind_of(const FencedBlock& block) {
  const std::string& directive = block.directive;
  if (directive.starts_with("not run:")) {
    return trimmed(directive.substr(8)).empty() ? ExampleKind::unmarked : ExampleKind::not_run;
  }
  if (directive.starts_with("screen:")) {
    return screen_example(block) ? ExampleKind::screen : ExampleKind::unmarked;
  }
  if (!directive.empty()) return ExampleKind::unmarked;
  if (block.info == "sh" && !block.lines.empty() && block.lines.front().starts_with("$ ")) {
    return ExampleKind::shell;
  }
  return ExampleKind::unmarked;
}

std::vector<ShellCommand> shell_commands(const FencedBlock& block) {
  std::vector<ShellCommand> commands;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const std::string& line = block.lines[i];
    const int number = block.line + 1 + static_cast<int>(i);
    if (line.starts_with("$ ")) {
      commands.push_back({number, line.substr(2), {}});
    } else if (!commands.empty()) {
      commands.back().expected.push_back(line);
    } else {
      return {};  // output before any command
    }
  }
  return commands;
}

std::optional<ScreenExample> screen_example(const FencedBlock& block) {
  const std::string& directive = block.directive;
  if (!directive.starts_with("screen:")) return {};
  ScreenExample example;
  std::size_t position = 7;
  skip_blanks(directive, position);
  while (position < directive.size() &&
         (std::isalnum(static_cast<unsigned char>(directive[position])) ||
          directive[position] == '_')) {
    example.program += directive[position++];
  }
  if (example.program.empty()) return {};
  skip_blanks(directive, position);
  while (position < directive.size()) {
    if (!word(directive, position, ";") || !word(directive, position, "on")) return {};
    const auto text = quoted(directive, position);
    if (!text || !word(directive, position, "type")) return {};
    const auto keys = quoted(directive, position);
    if (!keys) return {};
    example.steps.emplace_back(*text, *keys);
    skip_blanks(directive, position);
  }
  static const std::regex numbered(R"(^ ?(\d{1,2})\|(.*)$)");
  bool every_row_numbered = !block.lines.empty();
  for (const std::string& line : block.lines) {
    every_row_numbered = every_row_numbered && std::regex_match(line, numbered);
  }
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    std::smatch match;
    if (every_row_numbered && std::regex_match(block.lines[i], match, numbered)) {
      example.rows[std::stoi(match[1])] = without_trailing_blanks(match[2]);
    } else {
      example.rows[static_cast<int>(i) + 1] = without_trailing_blanks(block.lines[i]);
    }
  }
  return example;
}

bool matches_expected(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual) {
  // Positions in expected and actual; "..." tries every number of lines, shortest first.
  std::vector<std::pair<std::size_t, std::size_t>> pending = {{0, 0}};
  while (!pending.empty()) {
    auto [e, a] = pending.back();
    pending.pop_back();
    while (e < expected.size() && expected[e] != "..." && a < actual.size() &&
           expected[e] == actual[a]) {
      ++e;
      ++a;
    }
    if (e == expected.size() && a == actual.size()) return true;
    if (e < expected.size() && expected[e] == "...") {
      for (std::size_t skip = actual.size() - a + 1; skip-- > 0;)
        pending.emplace_back(e + 1, a + skip);
    }
  }
  return false;
}

}  // namespace numdemo::testing
