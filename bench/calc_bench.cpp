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

// The window's keystroke: an edit of one line in the middle of a document the engine holds, `lines` long (the
// mixed document, cut or repeated), answered with the results that changed and, as the window asks, their tokens.
void calc_edit_keystroke(benchmark::State& state) {
  const std::vector<std::string> mixed = document_lines("mixed.txt");
  std::vector<std::string> lines;
  for (std::size_t i = 0; lines.size() < static_cast<std::size_t>(state.range(0)); ++i) {
    lines.push_back(mixed[i % mixed.size()]);
  }
  const std::size_t middle = lines.size() / 2;
  Calc calc;
  FormatOptions options{2};
  options.tokens = true;
  std::uint64_t revision = calc.calc_edit(CalcInput{lines, options, DocumentEdit{}}).revision;
  const std::string typed[] = {lines[middle] + "7", lines[middle]};
  std::size_t n = 0;
  for (auto _ : state) {
    CalcChanges changes = calc.calc_edit(CalcInput{{typed[n++ % 2]}, options, DocumentEdit{revision, middle, 1}});
    revision = changes.revision;
    benchmark::DoNotOptimize(changes);
  }
}
BENCHMARK(calc_edit_keystroke)->Arg(200)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumlet::bench
