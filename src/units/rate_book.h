// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "units/rate_feed.h"

namespace sumlet {

// The feeds a calculator has read and the one table of rates they make together, every rate an amount of its
// currency per unit of one common base, so that any two currencies convert through it.
//
// Where feeds name the same currency, the official reference rates win over a rate file's, and a rate file's over
// an exchange's market rates; among feeds of one kind the one read last wins. The feed that wins first sets the
// base, and each further feed is brought to it through a currency both know: its own base, else the table's base,
// else the first shared code. A USD-based crypto list thus takes the reference feed's USD rate, and a crypto
// price in dollars stays the exchange's own. A feed that names no base is taken to share the table's, as the
// rate files of one mirror do; one that shares no currency with the table adds nothing.
class RateBook {
 public:
  struct Entry {
    std::string name;
    RateFeed feed;
  };

  // Replaces the feed read before under the same name, in its place, or adds it after the others. An empty name
  // always adds.
  void put(const std::string& name, RateFeed feed);

  const std::vector<Entry>& feeds() const { return feeds_; }

  // Each currency once, in the order the feeds' priority and their own order give.
  std::vector<CurrencyRate> combined() const;

 private:
  std::vector<Entry> feeds_;
};

}  // namespace sumlet
