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

// JSON in and out included, every line evaluated: the first request of a document.
void calc_json(benchmark::State& state, std::string_view document, std::string_view rates) {
  Calc calc;
  if (!rates.empty()) calc.load_rates(document_text(rates));
  std::vector<std::string> lines = document_lines(document);
  std::string request = request_json(lines);
  for (auto _ : state) {
    calc.forget_last_document();
    benchmark::DoNotOptimize(calc.calc_json(request));
  }
  state.counters["per_line"] = per_line(lines.size());
}
BENCHMARK_CAPTURE(calc_json, mixed, "mixed.txt", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(calc_json, notes, "notes.txt", "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(calc_json, currency, "currency.txt", "rates.json")->Unit(benchmark::kMillisecond);

// One keystroke's request: the same document with its middle line changed back
// and forth, so the calculator's memo answers the other lines.
void calc_json_keystroke(benchmark::State& state, std::string_view document) {
  Calc calc;
  std::vector<std::string> lines = document_lines(document);
  const std::string before = request_json(lines);
  lines[lines.size() / 2] += "7";
  const std::string requests[] = {before, request_json(lines)};
  benchmark::DoNotOptimize(calc.calc_json(requests[1]));
  std::size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(calc.calc_json(requests[n++ % 2]));
  state.counters["per_line"] = per_line(lines.size());
}
BENCHMARK_CAPTURE(calc_json_keystroke, mixed, "mixed.txt")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumlet::bench
