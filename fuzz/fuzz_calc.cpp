// SPDX-License-Identifier: MIT
#include "fuzz_calc.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace sumlet::fuzz {

const Calc& calc_with_rates() {
  static const Calc calc = [] {
    Calc built;
    std::ifstream file(SUMLET_FUZZ_RATES, std::ios::binary);
    std::string rates{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Without its rates the harness would silently stop reaching currency code.
    if (rates.empty()) std::abort();
    built.load_rates(rates);
    return built;
  }();
  return calc;
}

}  // namespace sumlet::fuzz
