// The program-wide Console, for the operations that must also work before it has started.
#pragma once

#include "numdemo/console.hpp"

namespace numdemo {

// The Console that console_start made, or null before the first console_start.
Console* started_console() noexcept;

}  // namespace numdemo
