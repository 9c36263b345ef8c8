// SPDX-License-Identifier: MIT
// One line through the whole pipeline and the formatter. Not Calc::calc: it
// turns a stage's exception into "?", which would hide the defect from the fuzzer.
#include "fuzz_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sumlet::fuzz::calc_with_rates().calculate_format(sumlet::fuzz::as_text(data, size), sumlet::FormatOptions{});
  return 0;
}
