// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

namespace sumlet::bench {

// Seconds per line when every iteration evaluates the given number of lines.
inline benchmark::Counter per_line(std::size_t lines) {
  return benchmark::Counter(static_cast<double>(lines),
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace sumlet::bench
