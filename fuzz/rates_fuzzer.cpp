// SPDX-License-Identifier: MIT
// A rate feed into a fresh calculator, then conversions through the first of
// its currencies: a bad feed gives fewer rates, never a crash, and whatever
// codes it names must stay usable as units.
#include <algorithm>
#include <string>

#include "fuzz_calc.h"
#include "units/rate_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = sumlet::fuzz::as_text(data, size);
  sumlet::Calc calc;
  calc.load_rates(text, "fuzz");
  const sumlet::RateFeed feed = sumlet::read_rate_feed(text);
  for (std::size_t i = 0; i < std::min<std::size_t>(feed.rates.size(), 3); ++i) {
    const std::string& code = feed.rates[i].code;
    for (const std::string& line : {"1 " + code + " in USD", "2 USD in " + code, "3 " + code + " + 4 EUR"}) {
      calc.calculate_format(line, sumlet::FormatOptions{});
    }
  }
  return 0;
}
