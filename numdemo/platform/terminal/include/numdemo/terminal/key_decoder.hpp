// The key decoder: turns the bytes a terminal sends into PC key events.
//
// It is a pure object of the bytes pushed into it and of whether the Escape timeout has passed;
// it never reads a clock or a file. The caller pushes what it read, pops the events, and when
// holds_partial() says that a sequence has begun, waits at most escape_timeout for more bytes
// before it calls escape_timeout().
//
//   ESC alone (after the timeout)   27, scan code 1
//   ESC [ A, ESC O A, ESC [ 1;5A    0, scan code 72 (the arrow up; modifiers are dropped)
//   ESC [ 99 ~ and other unknowns   nothing: swallowed up to their final byte
//   DEL or BS                       8, scan code 14
//   CR                              13, scan code 28; an LF is Enter too, unless it follows a CR
//   C3 A4 (UTF-8 for a-umlaut)      0x84, the code page 437 byte; characters outside it vanish
//   E4 (a-umlaut in ISO-8859-1)     0x84 as well, when the decoder reads a one-byte charset
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numdemo/platform.hpp"

namespace numdemo::terminal {

// How the terminal encodes the characters beyond ASCII that it sends: UTF-8, or ISO-8859-1,
// whose bytes are the first 256 Unicode characters.
enum class InputEncoding { utf8, latin1 };

// For a charset of one byte a character: the code page 437 byte that each byte from 0x80 to
// 0xFF stands for (index byte - 0x80), 0 where it stands for none.
using HighByteCodes = std::array<std::uint8_t, 128>;

// The key event a complete escape sequence stands for, looked up in the one table of known
// sequences after modifier parameters have been dropped; nothing for an unknown sequence.
std::optional<KeyEvent> key_for_sequence(std::string_view sequence);

class KeyDecoder {
 public:
  // How long a lone ESC may wait for the rest of a sequence before it counts as the Escape key.
  static constexpr std::chrono::milliseconds escape_timeout_length{50};
  // Events held before pop(); pushing n bytes adds at most n + 1 events.
  static constexpr std::size_t capacity = 256;

  explicit KeyDecoder(InputEncoding encoding = InputEncoding::utf8);
  // A charset of one byte a character, beyond ASCII through its table.
  explicit KeyDecoder(const HighByteCodes& high_byte_codes)
      : utf8_(false), high_byte_codes_(high_byte_codes) {}

  void push(std::uint8_t byte);
  void push(std::string_view bytes);
  // No further byte came within the timeout: a lone ESC becomes the Escape key, an incomplete
  // sequence or character is dropped.
  void escape_timeout();
  // An escape sequence or a UTF-8 character has begun and is not complete.
  bool holds_partial() const { return state_ != State::ground; }

  bool has_event() const { return count_ > 0; }
  std::size_t free_space() const { return capacity - count_; }
  std::optional<KeyEvent> pop();
  // Drops every event and any sequence begun.
  void clear();

 private:
  enum class State { ground, escape, csi, ss3, linux_function_key, utf8 };

  void take_in_ground(std::uint8_t byte);
  void take_in_sequence(std::uint8_t byte);
  void take_in_utf8(std::uint8_t byte);
  void begin_utf8(std::uint8_t byte);
  void append_to_sequence(std::uint8_t byte);
  void finish_sequence();
  // Ends a sequence cut short by a byte that cannot belong to it, then takes that byte anew.
  void abandon_sequence(std::uint8_t byte);
  void emit_character(char32_t character);
  void emit(KeyEvent key);

  bool utf8_ = true;
  HighByteCodes high_byte_codes_{};
  State state_ = State::ground;
  bool after_cr_ = false;

  // The escape sequence so far; a longer one is still swallowed whole, but not kept.
  std::array<char, 16> sequence_{};
  std::size_t sequence_length_ = 0;
  bool sequence_overlong_ = false;

  char32_t utf8_character_ = 0;
  int utf8_missing_ = 0;
  char32_t utf8_minimum_ = 0;

  std::array<KeyEvent, capacity> events_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace numdemo::terminal
