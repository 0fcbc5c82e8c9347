// The keys of the PC keyboard that carry a scan code, as the programs receive them. The
// terminal's key decoder maps escape sequences to them and the page maps its keyboard events to
// them (through the generated tables module), so that a key means the same on both platforms.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace numdemo {

// A key by name, the name being the one a web page sees (KeyboardEvent.key), with the character
// code and the scan code it reaches the program with.
struct PcKey {
  std::string_view name;
  std::uint8_t character;
  std::uint8_t scan_code;
};

// The special keys: character 0, so that read_key gives 0 and then the scan code.
// clang-format off
inline constexpr std::array<PcKey, 22> special_keys = {{
    {"F1", 0, 59},       {"F2", 0, 60},        {"F3", 0, 61},       {"F4", 0, 62},
    {"F5", 0, 63},       {"F6", 0, 64},        {"F7", 0, 65},       {"F8", 0, 66},
    {"F9", 0, 67},       {"F10", 0, 68},       {"F11", 0, 133},     {"F12", 0, 134},
    {"Home", 0, 71},     {"ArrowUp", 0, 72},   {"PageUp", 0, 73},   {"ArrowLeft", 0, 75},
    {"ArrowRight", 0, 77}, {"End", 0, 79},     {"ArrowDown", 0, 80}, {"PageDown", 0, 81},
    {"Insert", 0, 82},   {"Delete", 0, 83},
}};
// clang-format on

// The keys with a character of their own that also carry their scan code.
inline constexpr std::array<PcKey, 3> character_keys = {{
    {"Enter", 13, 28},
    {"Backspace", 8, 14},
    {"Escape", 27, 1},
}};

// The scan code of the special key called `name`. A name that is not in the table does not
// compile.
consteval std::uint8_t special_key_scan_code(std::string_view name) {
  for (const PcKey& key : special_keys) {
    if (key.name == name) return key.scan_code;
  }
  throw "no special key of that name";
}

}  // namespace numdemo
