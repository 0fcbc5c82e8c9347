// The one table of escape sequences that terminals send for the special keys, and the rule
// that reduces a sequence with modifiers to the plain key's form.
#include <algorithm>
#include <array>

#include "numdemo/pc_keys.hpp"
#include "numdemo/terminal/key_decoder.hpp"

namespace numdemo::terminal {

namespace {

struct KeySequence {
  std::string_view bytes;
  KeyEvent key;
};

// The scan codes come from the table both platforms share.
consteval KeyEvent pc_key(std::string_view name) {
  return {0, special_key_scan_code(name)};
}

constexpr KeyEvent f1 = pc_key("F1"), f2 = pc_key("F2"), f3 = pc_key("F3"), f4 = pc_key("F4"),
                   f5 = pc_key("F5"), f6 = pc_key("F6"), f7 = pc_key("F7"), f8 = pc_key("F8"),
                   f9 = pc_key("F9"), f10 = pc_key("F10"), f11 = pc_key("F11"), f12 = pc_key("F12");
constexpr KeyEvent home = pc_key("Home"), up = pc_key("ArrowUp"), page_up = pc_key("PageUp"),
                   left = pc_key("ArrowLeft"), right = pc_key("ArrowRight"), end = pc_key("End"),
                   down = pc_key("ArrowDown"), page_down = pc_key("PageDown"),
                   insert = pc_key("Insert"), del = pc_key("Delete");

// Sequences in their plain form: CSI with its first parameter and "~", or CSI / SS3 with the
// final byte alone. Terminals: xterm and its kin in normal and application cursor mode (CSI and
// SS3), VT220 numbers as the Linux console, screen and tmux send them, rxvt's own Home, End and
// shifted or controlled arrows, and the Linux console's ESC [ [ A to E for F1 to F5.
// clang-format off
constexpr KeySequence key_sequences[] = {
    {"\033OP", f1},  {"\033[P", f1},  {"\033[11~", f1}, {"\033[[A", f1},
    {"\033OQ", f2},  {"\033[Q", f2},  {"\033[12~", f2}, {"\033[[B", f2},
    {"\033OR", f3},  {"\033[R", f3},  {"\033[13~", f3}, {"\033[[C", f3},
    {"\033OS", f4},  {"\033[S", f4},  {"\033[14~", f4}, {"\033[[D", f4},
    {"\033[15~", f5}, {"\033[[E", f5},
    {"\033[17~", f6}, {"\033[18~", f7}, {"\033[19~", f8}, {"\033[20~", f9}, {"\033[21~", f10},
    {"\033[23~", f11}, {"\033[24~", f12},
    {"\033[A", up},    {"\033OA", up},    {"\033[a", up},    {"\033Oa", up},
    {"\033[B", down},  {"\033OB", down},  {"\033[b", down},  {"\033Ob", down},
    {"\033[C", right}, {"\033OC", right}, {"\033[c", right}, {"\033Oc", right},
    {"\033[D", left},  {"\033OD", left},  {"\033[d", left},  {"\033Od", left},
    {"\033[H", home},  {"\033OH", home},  {"\033[1~", home}, {"\033[7~", home},
    {"\033[F", end},   {"\033OF", end},   {"\033[4~", end},  {"\033[8~", end},
    {"\033[2~", insert}, {"\033[3~", del}, {"\033[5~", page_up}, {"\033[6~", page_down},
    // The numeric keypad in application mode, as a previous program may have left it.
    {"\033OM", {13, 28}},
    {"\033Op", {'0', 0}}, {"\033Oq", {'1', 0}}, {"\033Or", {'2', 0}}, {"\033Os", {'3', 0}},
    {"\033Ot", {'4', 0}}, {"\033Ou", {'5', 0}}, {"\033Ov", {'6', 0}}, {"\033Ow", {'7', 0}},
    {"\033Ox", {'8', 0}}, {"\033Oy", {'9', 0}}, {"\033On", {'.', 0}}, {"\033Ol", {',', 0}},
    {"\033Ok", {'+', 0}}, {"\033Om", {'-', 0}}, {"\033Oj", {'*', 0}}, {"\033Oo", {'/', 0}},
};
// clang-format on

// A key's form without modifiers, at most as long as the sequence itself.
class PlainForm {
 public:
  void append(std::string_view bytes) {
    for (char c : bytes) bytes_[length_++] = c;
  }
  std::string_view view() const { return {bytes_.data(), length_}; }

 private:
  std::array<char, 16> bytes_{};
  std::size_t length_ = 0;
};

// rxvt marks Shift, Control and both with these finals in place of "~".
constexpr bool is_tilde_final(char c) {
  return c == '~' || c == '$' || c == '^' || c == '@';
}

}  // namespace

std::optional<KeyEvent> key_for_sequence(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.size() > 16 || sequence[0] != '\033') return std::nullopt;
  PlainForm plain;
  const char final_byte = sequence.back();
  const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  if (sequence[1] == '[' && sequence.size() == 4 && sequence[2] == '[') {
    plain.append(sequence);  // the Linux console's function keys
  } else if (sequence[1] == '[') {
    // Private parameters (ESC [ ? ..., ESC [ < ...) belong to reports, not to keys.
    if (parameters.find_first_of("<=>?") != std::string_view::npos) return std::nullopt;
    if (is_tilde_final(final_byte)) {
      // ESC [ 15 ; 5 ~ is F5 with Control: the first parameter names the key.
      const std::string_view key_number = parameters.substr(0, parameters.find(';'));
      if (key_number.empty()) return std::nullopt;
      plain.append("\033[");
      plain.append(key_number);
      plain.append("~");
    } else {
      // ESC [ 1 ; 5 A is the arrow up with Control: the parameters are modifiers.
      plain.append("\033[");
      plain.append(std::string_view(&final_byte, 1));
    }
  } else if (sequence[1] == 'O') {
    // ESC O 5 P, an older form of F1 with Control.
    plain.append("\033O");
    plain.append(std::string_view(&final_byte, 1));
  } else {
    return std::nullopt;
  }
  const auto found = std::find_if(std::begin(key_sequences), std::end(key_sequences),
                                  [&](const KeySequence& k) { return k.bytes == plain.view(); });
  if (found == std::end(key_sequences)) return std::nullopt;
  return found->key;
}

}  // namespace numdemo::terminal
