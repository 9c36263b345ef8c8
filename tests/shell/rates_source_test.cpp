// SPDX-License-Identifier: MIT
#include "shell/rates/rates_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace sumlet::shell {
namespace {

using Feeds = std::vector<std::pair<std::string, std::string>>;

struct Environment {
  std::optional<const char*> mirror = std::nullopt, fiat = std::nullopt, crypto = std::nullopt;
};

void set_or_unset(const char* name, std::optional<const char*> value) {
  if (value) {
    ::setenv(name, *value, 1);
  } else {
    ::unsetenv(name);
  }
}

Feeds feeds_of(const RatesSettings& settings) {
  Feeds out;
  for (const RateFeedSource& feed : settings.feeds) out.emplace_back(feed.name, feed.url);
  return out;
}

TEST(RatesSettingsTest, EnvironmentOverridesTheBuildsFeeds) {
  const std::string built_mirror = SUMLET_DEFAULT_RATES_URL;
  if (!built_mirror.empty()) GTEST_SKIP() << "built with a mirror: " << built_mirror;
  const Feeds built = {{"ecb-eurofxref-daily.xml", SUMLET_DEFAULT_FIAT_RATES_URL},
                       {"coinbase-exchange-rates.json", SUMLET_DEFAULT_CRYPTO_RATES_URL}};
  const Feeds mirror = {{"coins2.json", "https://mirror.example/sumlet/rates/coins2.json"},
                        {"currency.json", "https://mirror.example/sumlet/rates/currency.json"}};
  const struct {
    const char* label;
    Environment env;
    bool downloads;
    Feeds feeds;
  } cases[] = {
      {"nothing set: the public feeds", {}, true, built},
      {"empty is unset", {"", "", ""}, true, built},
      {"a mirror", {"https://mirror.example/sumlet/"}, true, mirror},
      {"a mirror without the final slash", {"https://mirror.example/sumlet"}, true, mirror},
      {"a mirror replaces both public feeds",
       {"https://mirror.example/sumlet", "https://fx.example/a.xml"},
       true,
       mirror},
      {"off: no downloads, the copies stay", {"off"}, false, built},
      {"a mirror over plain HTTP is not used",
       {"http://mirror.example/sumlet/"},
       true,
       {{"coins2.json", ""}, {"currency.json", ""}}},
      {"a fiat feed of one's own",
       {std::nullopt, "https://fx.example/daily.xml"},
       true,
       {{"ecb-eurofxref-daily.xml", "https://fx.example/daily.xml"}, built[1]}},
      {"one feed off", {std::nullopt, std::nullopt, "off"}, true, {built[0], {"coinbase-exchange-rates.json", ""}}},
      {"only https",
       {std::nullopt, "http://fx.example/daily.xml", "file:///tmp/rates.json"},
       true,
       {{"ecb-eurofxref-daily.xml", ""}, {"coinbase-exchange-rates.json", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    set_or_unset("SUMLET_RATES_URL", c.env.mirror);
    set_or_unset("SUMLET_FIAT_RATES_URL", c.env.fiat);
    set_or_unset("SUMLET_CRYPTO_RATES_URL", c.env.crypto);
    const RatesSettings settings = rates_settings();
    EXPECT_EQ(settings.downloads, c.downloads);
    EXPECT_EQ(feeds_of(settings), c.feeds);
  }
  for (const char* name : {"SUMLET_RATES_URL", "SUMLET_FIAT_RATES_URL", "SUMLET_CRYPTO_RATES_URL"}) ::unsetenv(name);
}

TEST(RatesSettingsTest, TheHostNamesAFeed) {
  const struct {
    const char* url;
    const char* host;
  } cases[] = {
      {"https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml", "www.ecb.europa.eu"},
      {"https://127.0.0.1:8443/rates/coins2.json", "127.0.0.1"},
      {"https://user:secret@mirror.example:8443?x=1", "mirror.example"},
      {"https://[::1]:8443/rates/", "[::1]"},
      {"http://mirror.example/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(url_host(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace sumlet::shell
