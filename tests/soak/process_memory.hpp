// A process's resident memory as the kernel reports it in /proc/<pid>/status.
#pragma once

#include <sys/types.h>

#include <optional>

namespace numdemo::soak {

struct ProcessMemory {
  long resident_kib = 0;       // VmRSS: resident now
  long peak_resident_kib = 0;  // VmHWM: the most that was ever resident
};

// Nothing when the process is gone or the fields are missing.
std::optional<ProcessMemory> read_process_memory(pid_t pid);

}  // namespace numdemo::soak
