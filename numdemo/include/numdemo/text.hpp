// Text: a byte string of 0 to 255 code page 437 characters, held in place without allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numdemo {

class Text {
 public:
  static constexpr std::size_t capacity = 255;

  constexpr Text() = default;
  // Takes at most the first 255 bytes of text.
  constexpr Text(std::string_view text) {  // NOLINT(google-explicit-constructor)
    for (char c : text.substr(0, capacity)) bytes_[length_++] = c;
  }

  // Appends one byte; a full text stays as it is.
  constexpr void push_back(char c) {
    if (length_ < capacity) bytes_[length_++] = c;
  }
  constexpr void append(std::string_view text) {
    for (char c : text) push_back(c);
  }
  constexpr void clear() { length_ = 0; }

  constexpr std::size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr char operator[](std::size_t i) const { return bytes_[i]; }
  constexpr std::string_view view() const { return {bytes_.data(), length_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT

  friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, capacity> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace numdemo
