// SPDX-License-Identifier: MIT
// calc_json on arbitrary bytes: every request is answered with JSON, a
// malformed one with the error object.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz_calc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer = sumlet::fuzz::calc_with_rates().calc_json(sumlet::fuzz::as_text(data, size));
  if (!nlohmann::json::accept(answer)) std::abort();
  return 0;
}
