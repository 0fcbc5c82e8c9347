// The key decoder's state machine: plain bytes, escape sequences (recognised by their syntax,
// looked up in the table of key_sequences.cpp) and UTF-8 characters.
#include "numdemo/terminal/key_decoder.hpp"

#include "numdemo/code_page_437.hpp"

namespace numdemo::terminal {

namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr KeyEvent escape_key{27, 1};
constexpr KeyEvent enter_key{13, 28};
constexpr KeyEvent backspace_key{8, 14};

// Bytes of an escape sequence (ECMA-48): parameters, intermediates, the final byte.
constexpr bool is_parameter(std::uint8_t b) {
  return b >= 0x30 && b <= 0x3F;
}
constexpr bool is_intermediate(std::uint8_t b) {
  return b >= 0x20 && b <= 0x2F;
}
constexpr bool is_final(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

// An ASCII byte as the key a PC keyboard gives for it: Backspace (DEL or BS), Tab, Enter and
// the space carry their scan codes, Ctrl-@ is character 0 with scan code 3; every other byte,
// the control characters included, is its own character code.
constexpr KeyEvent ascii_key(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return {0, 3};
    case 0x08:
    case 0x7F:
      return backspace_key;
    case 0x09:
      return {9, 15};
    case 0x0A:
    case 0x0D:
      return enter_key;
    case 0x20:
      return {32, 57};
    default:
      return {byte, 0};
  }
}

}  // namespace

KeyDecoder::KeyDecoder(InputEncoding encoding) : utf8_(encoding == InputEncoding::utf8) {
  if (utf8_) return;
  for (std::size_t i = 0; i < high_byte_codes_.size(); ++i) {
    high_byte_codes_[i] = code_page_437_byte(static_cast<char32_t>(0x80 + i)).value_or(0);
  }
}

void KeyDecoder::push(std::string_view bytes) {
  for (char c : bytes) push(static_cast<std::uint8_t>(c));
}

void KeyDecoder::push(std::uint8_t byte) {
  switch (state_) {
    case State::ground:
      take_in_ground(byte);
      return;
    case State::utf8:
      take_in_utf8(byte);
      return;
    default:
      take_in_sequence(byte);
      return;
  }
}

void KeyDecoder::take_in_ground(std::uint8_t byte) {
  // CR LF, as pasted text may bring it, is one Enter.
  const bool after_cr = after_cr_;
  after_cr_ = byte == 0x0D;
  if (byte == esc) {
    state_ = State::escape;
    sequence_length_ = 0;
    sequence_overlong_ = false;
    append_to_sequence(byte);
  } else if (byte < 0x80) {
    if (!(byte == 0x0A && after_cr)) emit(ascii_key(byte));
  } else if (!utf8_) {
    const std::uint8_t code = high_byte_codes_[byte - 0x80u];
    if (code != 0) emit(KeyEvent{code, 0});
  } else {
    begin_utf8(byte);
  }
}

void KeyDecoder::take_in_sequence(std::uint8_t byte) {
  switch (state_) {
    case State::escape:
      if (byte == '[') {
        state_ = State::csi;
        append_to_sequence(byte);
      } else if (byte == 'O') {
        state_ = State::ss3;
        append_to_sequence(byte);
      } else {
        // ESC and then an ordinary key, typed quickly or sent for Alt: both keys count.
        state_ = State::ground;
        emit(escape_key);
        take_in_ground(byte);
      }
      return;
    case State::csi:
      if (sequence_length_ == 2 && byte == '[') {
        state_ = State::linux_function_key;
        append_to_sequence(byte);
      } else if (byte == '$' || is_final(byte)) {
        // rxvt ends its shifted keys with "$", which ECMA-48 counts among the intermediates.
        append_to_sequence(byte);
        finish_sequence();
      } else if (is_parameter(byte) || is_intermediate(byte)) {
        append_to_sequence(byte);
      } else {
        abandon_sequence(byte);
      }
      return;
    case State::ss3:
      if (is_final(byte)) {
        append_to_sequence(byte);
        finish_sequence();
      } else if (is_parameter(byte)) {
        append_to_sequence(byte);
      } else {
        abandon_sequence(byte);
      }
      return;
    case State::linux_function_key:
      if (is_final(byte)) {
        append_to_sequence(byte);
        finish_sequence();
      } else {
        abandon_sequence(byte);
      }
      return;
    default:
      return;
  }
}

void KeyDecoder::append_to_sequence(std::uint8_t byte) {
  if (sequence_length_ == sequence_.size()) {
    sequence_overlong_ = true;
    return;
  }
  sequence_[sequence_length_++] = static_cast<char>(byte);
}

void KeyDecoder::finish_sequence() {
  state_ = State::ground;
  if (sequence_overlong_) return;
  if (auto key = key_for_sequence(std::string_view(sequence_.data(), sequence_length_))) {
    emit(*key);
  }
}

void KeyDecoder::abandon_sequence(std::uint8_t byte) {
  // What was collected is no key and is never typed; the byte starts afresh (a new ESC, Enter).
  state_ = State::ground;
  take_in_ground(byte);
}

void KeyDecoder::begin_utf8(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8_character_ = byte & 0x1Fu;
    utf8_missing_ = 1;
    utf8_minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8_character_ = byte & 0x0Fu;
    utf8_missing_ = 2;
    utf8_minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8_character_ = byte & 0x07u;
    utf8_missing_ = 3;
    utf8_minimum_ = 0x10000;
  } else {
    return;  // a stray continuation byte or a byte that UTF-8 never uses
  }
  state_ = State::utf8;
}

void KeyDecoder::take_in_utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    // The character broke off; the byte begins something new.
    state_ = State::ground;
    take_in_ground(byte);
    return;
  }
  utf8_character_ = (utf8_character_ << 6) | (byte & 0x3Fu);
  if (--utf8_missing_ > 0) return;
  state_ = State::ground;
  // Overlong forms and surrogates are no characters (an overlong ESC must not sneak in).
  const bool surrogate = utf8_character_ >= 0xD800 && utf8_character_ <= 0xDFFF;
  if (utf8_character_ < utf8_minimum_ || surrogate || utf8_character_ > 0x10FFFF) return;
  emit_character(utf8_character_);
}

void KeyDecoder::emit_character(char32_t character) {
  if (auto code = code_page_437_byte(character)) emit(KeyEvent{*code, 0});
}

void KeyDecoder::escape_timeout() {
  if (state_ == State::escape) emit(escape_key);
  state_ = State::ground;
}

void KeyDecoder::emit(KeyEvent key) {
  if (count_ == capacity) return;  // the reader leaves room; never overwrite a queued key
  events_[(first_ + count_) % capacity] = key;
  ++count_;
}

std::optional<KeyEvent> KeyDecoder::pop() {
  if (count_ == 0) return std::nullopt;
  const KeyEvent key = events_[first_];
  first_ = (first_ + 1) % capacity;
  --count_;
  return key;
}

void KeyDecoder::clear() {
  state_ = State::ground;
  after_cr_ = false;
  first_ = 0;
  count_ = 0;
}

}  // namespace numdemo::terminal
