// SPDX-License-Identifier: MIT
// Hostile and pasted lines: every one must be answered well within a second,
// and the phrase search must stay linear in the words of a line.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "sumlet/calc.h"
#include "units/unit_catalogue.h"
#include "vocabulary/builtin_vocabulary.h"
#include "vocabulary/localizer.h"

namespace sumlet::bench {
namespace {

// Prose with numbers, units and two-word phrases, as a pasted text would have.
std::string prose(std::size_t words) {
  static constexpr std::array<std::string_view, 12> kWords = {"the",   "5",  "km", "and",    "3",  "light",
                                                              "years", "of", "12", "apples", "sq", "m"};
  std::string line;
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) line.push_back(' ');
    line.append(kWords[i % kWords.size()]);
  }
  return line;
}

// 1 + 2 * 3 - 4 / 5 ... with the given number of operators.
std::string operators(std::size_t count) {
  static constexpr std::string_view kOps = "+*-/";
  std::string line = "1";
  for (std::size_t i = 0; i < count; ++i) {
    line.append({' ', kOps[i % kOps.size()], ' ', static_cast<char>('1' + i % 9)});
  }
  return line;
}

std::string nested(std::size_t depth) {
  std::string line(depth, '(');
  line.push_back('1');
  line.append(depth, ')');
  return line;
}

std::string repeated(std::string_view piece, std::size_t times) {
  std::string line;
  line.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) line.append(piece);
  return line;
}

void phrase_search(benchmark::State& state) {
  Localizer localizer;
  localizer.parse_builtin(builtin_vocabulary());
  UnitManager units;
  RatioValueConverter ratios;
  add_units(localizer, units, ratios);
  // Two lines in turn: the words of the last line searched are kept for the
  // next search of the same text, and each search here should cut its own.
  const auto words = static_cast<std::size_t>(state.range(0));
  const std::array<std::string, 2> lines = {prose(words), prose(words + 1)};
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(units.phrase_detector().matches(Substr::whole(lines[turn])));
    turn ^= 1;
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(phrase_search)
    ->RangeMultiplier(8)
    ->Range(1 << 9, 1 << 18)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void long_line(benchmark::State& state, std::string line) {
  Calc calc;
  for (auto _ : state) {
    calc.forget_last_document();
    benchmark::DoNotOptimize(calc.calc(CalcInput{{line}, FormatOptions{2}}));
  }
}
BENCHMARK_CAPTURE(long_line, words_200000, prose(200'000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_line, operators_100000, operators(100'000))->Unit(benchmark::kMillisecond);
// Quantities in a row are added up: one run of 20,000 of them.
BENCHMARK_CAPTURE(long_line, measures_20000, repeated("1 ft 2 inch ", 10'000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_line, nesting_990, nested(990))->Unit(benchmark::kMillisecond);
// Compound units in a row, 100,000 characters each: linear, not quadratic, in their length.
BENCHMARK_CAPTURE(long_line, compound_prices_100000, repeated("$4/kg * ", 12'500))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_line, compound_speeds_100000, repeated("1 km/h/s ", 11'111))->Unit(benchmark::kMillisecond);
// The costliest lines of about 4 kB found: each is evaluated level after level
// until the nesting or the work limit ends it.
BENCHMARK_CAPTURE(long_line, percentages_4k, repeated("5% + ", 819) + "5%")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_line, operators_999, "1" + repeated("+1", 999))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(long_line, nested_sums_700, repeated("(1+", 700) + "1" + std::string(700, ')'))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumlet::bench
