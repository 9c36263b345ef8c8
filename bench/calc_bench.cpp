// SPDX-License-Identifier: MIT
// Building the calculator, and whole requests as the window sends them.
#include <benchmark/benchmark.h>

#include "bench_documents.h"
#include "per_line_counter.h"
#include "sumlet/calc.h"

namespace sumlet::bench {
namespace {

void calc_construction(benchmark::State& state) {
  for (auto _ : state) {
    Calc calc;
    benchmark::DoNotOptimize(&calc);
  }
}
BENCHMARK(calc_construction)->Unit(benchmark::kMillisecond);

// JSON in and out included: this is the whole of one keystroke's work.
void calc_json(benchmark::State& state, std::string_view document, std::string_view rates) {
  Calc calc;
  if (!rates.empty()) calc.load_rates(document_text(rates));
  std::vector<std::string> lines = document_lines(document);
  std::string request = request_json(lines);
  for (auto _ : state) benchmark::DoNotOptimize(calc.calc_json(request));
  state.counters["per_line"] = per_line(lines.size());
}
BENCHMARK_CAPTURE(calc_json, mixed, "mixed.txt", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(calc_json, notes, "notes.txt", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(calc_json, currency, "currency.txt", "rates.json")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumlet::bench
