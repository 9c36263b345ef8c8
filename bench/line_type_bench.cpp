// SPDX-License-Identifier: MIT
#include "line_type_bench.h"

#include <benchmark/benchmark.h>

#include "bench_documents.h"
#include "per_line_counter.h"
#include "sumlet/calc.h"

namespace sumlet::bench {

void register_line_type_benchmarks() {
  std::vector<std::string> mixed = document_lines("mixed.txt");
  std::vector<LineType> types = line_types();
  for (std::size_t t = 0; t < types.size(); ++t) {
    // The mixed document cycles through the types, so every n-th line is one type.
    std::vector<std::string> lines;
    for (std::size_t i = t; i < mixed.size(); i += types.size()) lines.push_back(mixed[i]);
    // The lines are captured by copy because the local vector ends with this iteration while the
    // benchmark runs later.
    auto run = [lines](benchmark::State& state) {
      Calc calc;
      for (auto _ : state) {
        // Forgetting the memo makes every iteration evaluate each line in full.
        calc.forget_last_document();
        benchmark::DoNotOptimize(calc.calc(CalcInput{lines, FormatOptions{2}}));
      }
      state.counters["per_line"] = per_line(lines.size());
    };
    benchmark::RegisterBenchmark(("line_type/" + types[t].id).c_str(), run)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace sumlet::bench
