// The tables module of the web edition: the glyphs of code page 437 and the PC key codes as an
// ES module for the page, written at build time from the library's C++ tables.
#pragma once

#include <string>

namespace numdemo::web {

// The whole text of generated/tables.mjs: glyphs (256 Unicode code points, index = byte),
// lookAlikes (code point -> byte), specialKeys (KeyboardEvent.key -> scan code) and
// characterKeys (KeyboardEvent.key -> [character, scan code]).
std::string tables_module();

}  // namespace numdemo::web
