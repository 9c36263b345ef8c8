// SPDX-License-Identifier: MIT
// The exchange rates of the desktop program end to end, short of the window: a loopback HTTPS server serves the
// recorded feeds (tests/fixtures/rates), the updater downloads, keeps and reads them, and the calculator converts.
#include "shell/rates/rates_updater.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/https_test_server.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

const std::string kFixtures = SUMLET_FIXTURES_DIR;
const char* const kEcb = "ecb-eurofxref-daily.xml";
const char* const kCoinbase = "coinbase-exchange-rates.json";

std::string fixture(const std::string& path) { return file_text(kFixtures + "/" + path); }

void plant_copy(const std::string& path, const std::string& text, seconds age) {
  std::ofstream(path, std::ios::binary) << text;
  const auto when = std::chrono::system_clock::now() - age;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  const timespec time{ns / 1'000'000'000, ns % 1'000'000'000};
  const timespec times[2] = {time, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Conversions that need both feeds: between national currencies, between crypto-currencies, and across.
void expect_conversions(const Calc& calc) {
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"$9 in Euro", "€ 8.86"},       {"100 EUR in JPY", "¥ 13805.00"}, {"1 BTC in USD", "$21590.42"},
      {"1 BTC in EUR", "€ 21244.14"}, {"1 BTC in ETH", "17.48 ETH"},    {"100 AED in EUR", "€ 26.79"},
  };
  for (const auto& c : cases) EXPECT_EQ(calc.calculate_format(c.line, FormatOptions{2}), c.expected) << c.line;
}

class RatesUpdaterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
    // Undated feeds are named by their download time in local time.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    cert_dir_ = std::make_unique<ScopedTmpdir>();
    server_ = std::make_unique<HttpsTestServer>(cert_dir_->path(), kFixtures);
  }

  static void TearDownTestSuite() {
    server_.reset();
    cert_dir_.reset();
  }

  void SetUp() override {
    if (server_->tools_missing()) GTEST_SKIP() << server_->failure();
    ASSERT_EQ(server_->failure(), "");
  }

  static RatesSettings feeds(const std::string& fiat, const std::string& crypto) {
    return RatesSettings{{{kEcb, fiat}, {kCoinbase, crypto}}, true};
  }
  static RatesSettings served() {
    return feeds(server_->https_url("/fixture/rates/ecb-eurofxref-daily.xml"),
                 server_->https_url("/fixture/rates/coinbase-exchange-rates-usd.json"));
  }

  std::unique_ptr<RatesUpdater> updater(Calc& calc, RatesSettings settings, FetchTimeouts timeouts = {}) const {
    RatesUpdaterOptions options{server_->ca_file(), timeouts};
    return std::make_unique<RatesUpdater>(
        std::move(settings), CacheDir::open(cache_path()),
        [&calc](const std::string& name, const std::string& text) { return calc.load_rates(text, name); }, options);
  }

  std::string cache_path() const { return tmpdir_.file("cache/sumlet"); }
  std::string copy_path(const char* name) const { return cache_path() + "/" + name; }

  // The hint's form, with the download time of the undated feed as a pattern.
  static void expect_hint(const std::string& hint, const std::string& pattern) {
    EXPECT_TRUE(std::regex_match(hint, std::regex(pattern))) << hint;
  }

  static inline std::unique_ptr<ScopedTmpdir> cert_dir_;
  static inline std::unique_ptr<HttpsTestServer> server_;
  ScopedTmpdir tmpdir_;
};

const char* const kMinute = R"(\d{4}-\d\d-\d\d \d\d:\d\d)";

TEST_F(RatesUpdaterTest, AFirstStartDownloadsKeepsAndConvertsThroughOneBase) {
  Calc calc;
  auto rates = updater(calc, served());
  EXPECT_EQ(rates->hint(), "");
  EXPECT_TRUE(rates->refresh());
  expect_conversions(calc);
  expect_hint(rates->hint(), std::string(R"(Rates of 2022-07-08 \(ECB\) and )") + kMinute + R"( \(Coinbase\))");
  // The copies are the feeds as served, private to the user.
  EXPECT_EQ(file_text(copy_path(kEcb)), fixture("rates/ecb-eurofxref-daily.xml"));
  EXPECT_EQ(file_text(copy_path(kCoinbase)), fixture("rates/coinbase-exchange-rates-usd.json"));
  struct stat info {};
  ASSERT_EQ(::stat(cache_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700U);
  ASSERT_EQ(::stat(copy_path(kEcb).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  // Fresh rates are not downloaded again before they are an hour old.
  EXPECT_FALSE(rates->refresh());
  EXPECT_GT(rates->next_due(), std::chrono::system_clock::now() + std::chrono::minutes(59));
}

TEST_F(RatesUpdaterTest, AnOfflineStartConvertsWithTheLastGoodCopiesWhateverTheirAge) {
  CacheDir::open(cache_path());
  plant_copy(copy_path(kEcb), fixture("rates/ecb-eurofxref-daily.xml"), hours(24 * 30));
  plant_copy(copy_path(kCoinbase), fixture("rates/coinbase-exchange-rates-usd.json"), hours(24 * 30));
  const std::time_t month_ago = std::time(nullptr) - 30 * 24 * 3600;
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", std::gmtime(&month_ago));
  Calc calc;
  // Nothing listens where the feeds are.
  auto rates = updater(calc, feeds("https://127.0.0.1:9/ecb.xml", "https://127.0.0.1:9/coinbase.json"));
  EXPECT_TRUE(rates->refresh());
  expect_conversions(calc);
  expect_hint(rates->hint(),
              std::string(R"(Offline: rates of 2022-07-08 \(ECB\) and )") + day + R"( \d\d:\d\d \(Coinbase\))");
  // The copies stay for the next start.
  EXPECT_EQ(file_text(copy_path(kEcb)), fixture("rates/ecb-eurofxref-daily.xml"));
}

TEST_F(RatesUpdaterTest, NoAnswerButARateFeedReplacesAGoodCopy) {
  const struct {
    const char* label;
    std::string path;
  } cases[] = {
      {"an error page", "/status/503/feed"},
      {"an empty answer", "/hex//feed"},
      {"a page that is no feed", "/ok/feed"},
      {"a feed without rates",
       "/hex/7b2264617461223a7b2263757272656e6379223a22555344222c227261746573223a7b7d7d7d/feed"},
      {"a server that never answers", "/stall/feed"},
      {"a missing file", "/fixture/rates/missing.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CacheDir::open(cache_path());
    plant_copy(copy_path(kEcb), fixture("rates/ecb-eurofxref-daily.xml"), hours(2));
    plant_copy(copy_path(kCoinbase), fixture("rates/coinbase-exchange-rates-usd.json"), hours(2));
    Calc calc;
    const std::string url = server_->https_url(c.path);
    auto rates = updater(calc, feeds(url, url), FetchTimeouts{milliseconds(3000), milliseconds(500)});
    EXPECT_TRUE(rates->refresh());
    expect_conversions(calc);
    EXPECT_TRUE(rates->hint().starts_with("Offline: rates of 2022-07-08 (ECB) and ")) << rates->hint();
    EXPECT_EQ(file_text(copy_path(kEcb)), fixture("rates/ecb-eurofxref-daily.xml"));
    EXPECT_EQ(file_text(copy_path(kCoinbase)), fixture("rates/coinbase-exchange-rates-usd.json"));
  }
}

TEST_F(RatesUpdaterTest, AFreshCopyIsUsedWithoutAsking) {
  CacheDir::open(cache_path());
  plant_copy(copy_path(kEcb), fixture("rates/ecb-eurofxref-daily.xml"), seconds(60));
  plant_copy(copy_path(kCoinbase), fixture("rates/coinbase-exchange-rates-usd.json"), seconds(60));
  Calc calc;
  auto rates = updater(calc, feeds("https://127.0.0.1:9/ecb.xml", "https://127.0.0.1:9/coinbase.json"));
  EXPECT_TRUE(rates->refresh());
  expect_conversions(calc);
  // Never asked, so never offline.
  expect_hint(rates->hint(), std::string(R"(Rates of 2022-07-08 \(ECB\) and )") + kMinute + R"( \(Coinbase\))");
}

TEST_F(RatesUpdaterTest, AMirrorsRateFilesAreNamedByItsHost) {
  Calc calc;
  const std::string file = server_->https_url("/fixture/rates.json");
  auto rates = updater(calc, RatesSettings{{{"coins2.json", file}, {"currency.json", file}}, true});
  EXPECT_TRUE(rates->refresh());
  EXPECT_EQ(calc.calculate_format("$9 in Euro", FormatOptions{2}), "€ 8.28");
  EXPECT_EQ(rates->hint(), "Rates of 2025-12-16 (127.0.0.1)");
}

// The window must not wait for a server that hangs, nor must quitting; the kept copies are in use meanwhile.
TEST_F(RatesUpdaterTest, AHangingServerHoldsNeitherStartNorStopNorTheCopies) {
  CacheDir::open(cache_path());
  plant_copy(copy_path(kEcb), fixture("rates/ecb-eurofxref-daily.xml"), hours(48));
  plant_copy(copy_path(kCoinbase), fixture("rates/coinbase-exchange-rates-usd.json"), hours(48));
  Calc calc;
  std::mutex lock;
  std::condition_variable told;
  std::vector<std::string> hints;
  RatesUpdaterOptions options{server_->ca_file(), FetchTimeouts{milliseconds(60'000), milliseconds(60'000)}};
  const std::string stall = server_->https_url("/stall/feed");
  auto rates = std::make_unique<RatesUpdater>(
      feeds(stall, stall), CacheDir::open(cache_path()),
      [&](const std::string& name, const std::string& text) {
        std::lock_guard guard(lock);
        return calc.load_rates(text, name);
      },
      options);
  const auto start = std::chrono::steady_clock::now();
  rates->start([&](const std::string& hint) {
    std::lock_guard guard(lock);
    hints.push_back(hint);
    told.notify_all();
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(100));
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(told.wait_for(guard, seconds(5), [&] { return !hints.empty(); }));
    EXPECT_TRUE(hints.front().starts_with("Rates of 2022-07-08 (ECB) and ")) << hints.front();
    expect_conversions(calc);
  }
  const auto stop = std::chrono::steady_clock::now();
  rates.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stop, seconds(3));
  EXPECT_EQ(hints.size(), 1U) << "the downloads were still under way";
}

TEST(RatesHintTest, SaysWhereTheRatesAreFromAndHowOld) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const auto at = std::chrono::system_clock::from_time_t(1'657'289'100);  // 2022-07-08 14:05 UTC
  const FeedState ecb{"ECB", "2022-07-08", at, false};
  const FeedState coinbase{"Coinbase", "", at, false};
  FeedState ecb_offline = ecb;
  ecb_offline.offline = true;
  FeedState coinbase_offline = coinbase;
  coinbase_offline.offline = true;
  const FeedState nothing{};
  FeedState failed_without_rates{};
  failed_without_rates.offline = true;
  const struct {
    const char* label;
    std::vector<FeedState> feeds;
    bool downloads;
    const char* hint;
  } cases[] = {
      {"both feeds", {ecb, coinbase}, true, "Rates of 2022-07-08 (ECB) and 2022-07-08 14:05 (Coinbase)"},
      {"only the ECB's yet", {ecb, nothing}, true, "Rates of 2022-07-08 (ECB)"},
      {"every feed offline",
       {ecb_offline, coinbase_offline},
       true,
       "Offline: rates of 2022-07-08 (ECB) and 2022-07-08 14:05 (Coinbase)"},
      {"one feed offline",
       {ecb, coinbase_offline},
       true,
       "Rates of 2022-07-08 (ECB) and 2022-07-08 14:05 (Coinbase, offline)"},
      {"downloads off",
       {ecb, coinbase},
       false,
       "Rates of 2022-07-08 (ECB) and 2022-07-08 14:05 (Coinbase); downloads are off"},
      {"a mirror's two files of one day",
       {{"mirror.example", "2022-07-08", at, false}, {"mirror.example", "2022-07-08", at, false}},
       true,
       "Rates of 2022-07-08 (mirror.example)"},
      {"offline without any rates",
       {failed_without_rates, failed_without_rates},
       true,
       "Offline: no exchange rates yet"},
      {"nothing yet", {nothing, nothing}, true, ""},
      {"nothing and downloads off", {nothing, nothing}, false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rates_hint(c.feeds, c.downloads), c.hint) << c.label;
}

}  // namespace
}  // namespace sumlet::shell
