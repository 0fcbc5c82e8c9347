/*
 * Scans a process's status file line by line for its two resident-memory figures.
 */
#include "process_memory.hpp"

#include <fstream>
#include <string>

namespace numdemo::soak {

std::optional<ProcessMemory> read_process_memory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  ProcessMemory memory;
  bool resident = false;
  bool peak = false;
  // Lines such as "VmRSS:	    1700 kB"; the unit is always kB.
  for (std::string line; std::getline(status, line);) {
    // std::stol skips the blanks after the colon and stops before " kB", so the sample line gives
    // 1700.
    const auto value = [&line] { return std::stol(line.substr(line.find(':') + 1)); };
    if (line.starts_with("VmRSS:")) {
      memory.resident_kib = value();
      resident = true;
    } else if (line.starts_with("VmHWM:")) {
      memory.peak_resident_kib = value();
      peak = true;
    }
  }
  // A file that cannot be opened yields no lines, so both flags stay false and end here too.
  if (!resident || !peak) return std::nullopt;
  return memory;
}

}  // namespace numdemo::soak
