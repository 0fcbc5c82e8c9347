// The benchmark groups of real6_bench, each registered from its own file.
//
// Names have the form <group>/<operation>/<implementation>, the implementation being real6,
// mpfr40 or double; the ratio report pairs runs by everything before the last slash.
#pragma once

namespace bench {

void register_operation_benchmarks();  // op_latency/..., op_throughput/..., wide/...
void register_text_benchmarks();       // text/parse/..., text/format/...
void register_program_benchmarks();    // quad/..., row/...
void register_terminal_benchmarks();   // terminal/... with the bytes written as a counter

}  // namespace bench
