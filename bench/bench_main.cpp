// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include "line_type_bench.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Arguments left unrecognized after Initialize end the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Registered at run time, before the run, because the line types are read from a file.
  sumlet::bench::register_line_type_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
