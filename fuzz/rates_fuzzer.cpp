// A rate file into a fresh calculator, then conversions through the first of
// its currencies: a bad file gives fewer rates, never a crash, and whatever
// codes it names must stay usable as units.
#include <algorithm>
#include <string>

#include "fuzz_calc.h"
#include "units/currency_json_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = sumlet::fuzz::as_text(data, size);
  sumlet::Calc calc;
  calc.fill_rates_from_json_str(text);
  const std::vector<sumlet::CurrencyRate> rates = sumlet::CurrencyJSONParser::parse(text);
  for (std::size_t i = 0; i < std::min<std::size_t>(rates.size(), 3); ++i) {
    const std::string& code = rates[i].code;
    for (const std::string& line : {"1 " + code + " in USD", "2 USD in " + code, "3 " + code + " + 4 EUR"}) {
      calc.calculate_format(line, sumlet::FormatOptions{});
    }
  }
  return 0;
}
