// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumlet::shell {

// One feed of exchange rates: the calculator's name for it, which is also its copy's file name in the cache, and
// its HTTPS address (empty: it is never downloaded, though a copy kept earlier is still used).
struct RateFeedSource {
  std::string name;
  std::string url;
};

struct RatesSettings {
  std::vector<RateFeedSource> feeds;
  // False when SUMLET_RATES_URL=off: nothing is downloaded at all.
  bool downloads = true;
};

// Where the rates come from. By default two public feeds that need no key: the ECB's euro reference rates and
// Coinbase's exchange rates in dollars, each address a build setting (SUMLET_FIAT_RATES_URL,
// SUMLET_CRYPTO_RATES_URL) that the environment variable of the same name overrides, "off" leaving that feed out
// of downloads. SUMLET_RATES_URL names a mirror serving rates/coins2.json and rates/currency.json in the rate
// file format instead; set to "off" it turns downloads off. Only https addresses are used.
RatesSettings rates_settings();

// The mirror's address of a rate file such as "coins2.json": the base, then "rates/", then the file; a base
// without a final "/" is taken as if it had one.
std::string mirror_file_url(std::string_view base, std::string_view file);

// The host of an https address, to name a feed's source; empty for anything else.
std::string url_host(std::string_view url);

}  // namespace sumlet::shell
