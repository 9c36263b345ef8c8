// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "units/currency_json_parser.h"

namespace sumlet {

// The formats a feed of exchange rates comes in, told apart by content.
enum class RateFeedFormat {
  None,
  // {"base": ..., "rates": {"EUR": 0.92, ...}}: the calculator's own rate file.
  RateFile,
  // The European Central Bank's euro reference rates (eurofxref-daily.xml), base EUR.
  EcbXml,
  // Coinbase's exchange rates, {"data": {"currency": "USD", "rates": {"BTC": "0.0000152", ...}}}.
  ExchangeRatesJson,
};

// The rates of one feed, each an amount of its currency worth one unit of the base.
struct RateFeed {
  RateFeedFormat format = RateFeedFormat::None;
  // Empty when the feed names no base.
  std::string base;
  // The day the feed says its rates are of, YYYY-MM-DD; empty when it says none.
  std::string date;
  std::vector<CurrencyRate> rates;
  // Entries passed over: codes that are no currency code or not usable, numbers that are no rate, and every rate
  // beyond the limit.
  std::size_t skipped = 0;
};

// Far above any real feed (the ECB publishes about 30 currencies, Coinbase some hundreds), yet small enough that
// a hostile feed cannot make the calculator register units for long.
inline constexpr std::size_t kMaxFeedRates = 10'000;

// A currency code as feeds write them: 2 to 10 ASCII letters or digits, at least one a letter, and not a number
// literal the calculator reads ("1E5", "0x1F").
bool is_currency_code(std::string_view code);

// Reads a feed in any of the formats, keeping at most kMaxFeedRates rates whose codes are currency codes and pass
// `usable` (null: all do). Anything unreadable gives a feed of format None without rates.
RateFeed read_rate_feed(std::string_view text, const std::function<bool(std::string_view)>& usable = {});

// How the user knows the feed's source: "ECB", "Coinbase", "rate file"; empty for None.
std::string_view rate_feed_source(RateFeedFormat format);

}  // namespace sumlet
