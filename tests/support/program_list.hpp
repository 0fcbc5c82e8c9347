// The programs the build defines (NUMDEMO_PROGRAMS of the top CMakeLists.txt), in its order: the
// tests that run every program take them from here, never from a list of their own.
#pragma once

#include <string>
#include <vector>

namespace numdemo::testing {

const std::vector<std::string>& listed_programs();

}  // namespace numdemo::testing
