// Recognises the run-time error message that a program writes on its standard output.
#pragma once

#include <string_view>

namespace numdemo::testing {

// Whether text is exactly the run-time error message of the given error number, with its line
// end: "Runtime error NNN at HHHH:HHHH." CR LF, the place in upper-case hexadecimal.
bool is_run_time_error_message(std::string_view text, int error_number);

}  // namespace numdemo::testing
