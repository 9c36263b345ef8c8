// SPDX-License-Identifier: MIT
// Feeds of exchange rates: telling their formats apart, their limits, and how the feeds of one calculator make one
// table of rates. The recorded feeds are in tests/fixtures/rates (see the README there).
#include "units/rate_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "calc/calc_engine.h"
#include "support/file_text.h"

namespace sumlet {
namespace {

std::string fixture(const std::string& name) { return file_text(SUMLET_FIXTURES_DIR "/rates/" + name); }

std::string ecb() { return fixture("ecb-eurofxref-daily.xml"); }
std::string coinbase_usd() { return fixture("coinbase-exchange-rates-usd.json"); }
std::string coinbase_docs() { return fixture("coinbase-exchange-rates-btc.json"); }

std::string rate_of(const RateFeed& feed, std::string_view code) {
  for (const CurrencyRate& rate : feed.rates) {
    if (rate.code == code) return rate.rate.to_string();
  }
  return "none";
}

std::string at(const Calc& calc, std::string_view line, std::uint32_t precision = 2) {
  return calc.calculate_format(line, FormatOptions{precision});
}

TEST(RateFeed, FormatIsToldFromTheContent) {
  const struct {
    const char* label;
    std::string text;
    RateFeedFormat format;
    const char* base;
    const char* date;
    std::size_t rates;
  } cases[] = {
      {"the ECB's daily reference rates, the euro added", ecb(), RateFeedFormat::EcbXml, "EUR", "2022-07-08", 32},
      {"Coinbase's exchange rates in dollars", coinbase_usd(), RateFeedFormat::ExchangeRatesJson, "USD", "", 14},
      {"Coinbase's documented sample, in bitcoin", coinbase_docs(), RateFeedFormat::ExchangeRatesJson, "BTC", "", 11},
      {"a rate file, its timestamp a day", fixture("../rates.json"), RateFeedFormat::RateFile, "USD", "2025-12-16", 6},
      {"a rate file's own date", R"({"date":"2026-12-15","rates":{"USD":1}})", RateFeedFormat::RateFile, "",
       "2026-12-15", 1},
      {"a byte-order mark and white space first", "\xEF\xBB\xBF \n" + ecb(), RateFeedFormat::EcbXml, "EUR",
       "2022-07-08", 32},
      {"an error page", "<html><body><h1>Error 503</h1></body></html>", RateFeedFormat::None, "", "", 0},
      {"an error in JSON", R"({"errors":[{"id":"not_found","message":"Not found"}]})", RateFeedFormat::None, "", "", 0},
      {"XML of another kind", "<Envelope><Cube><Cube><Cube currency='USD' rate='1'/></Cube></Cube></Envelope>",
       RateFeedFormat::None, "", "", 0},
      {"a cut-off feed", ecb().substr(0, 600), RateFeedFormat::None, "", "", 0},
      {"nothing", "", RateFeedFormat::None, "", "", 0},
      {"plain text", "USD 1.0\nEUR 0.92\n", RateFeedFormat::None, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RateFeed feed = read_rate_feed(c.text);
    EXPECT_EQ(feed.format, c.format);
    EXPECT_EQ(feed.base, c.base);
    EXPECT_EQ(feed.date, c.date);
    EXPECT_EQ(feed.rates.size(), c.rates);
  }
}

TEST(RateFeed, RatesAreReadExactly) {
  const RateFeed ecb_feed = read_rate_feed(ecb());
  EXPECT_EQ(rate_of(ecb_feed, "EUR"), "1");
  EXPECT_EQ(rate_of(ecb_feed, "USD"), "1.0163");
  EXPECT_EQ(rate_of(ecb_feed, "PLN"), "4.7630");
  EXPECT_EQ(rate_of(ecb_feed, "IDR"), "15210.73");
  // Coinbase writes rates as text with up to 20 digits; none is lost to a double.
  const RateFeed coinbase = read_rate_feed(coinbase_usd());
  EXPECT_EQ(rate_of(coinbase, "BTC"), "0.00004631683867196655");
  EXPECT_EQ(rate_of(coinbase, "USD"), "1.0");
}

TEST(RateFeed, CodesMustLookLikeCodes) {
  const struct {
    const char* code;
    bool accepted;
  } cases[] = {
      {"USD", true},        {"XBT", true},   {"1INCH", true},        {"EURT", true},  {"AB", true},
      {"ABCDEFGHIJ", true}, {"A", false},    {"ABCDEFGHIJK", false}, {"123", false},  {"", false},
      {"U$D", false},       {"US D", false}, {"\xC3\x89UR", false},  {"1E5", false},  {"12e3", false},
      {"0x1F", false},      {"0X1F", false}, {"0b101", false},       {"0o17", false}, {"0xZZ", true},
      {"E5", true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_currency_code(c.code), c.accepted) << c.code;
}

TEST(RateBook, FeedsConvertThroughOneBaseWhateverTheirOrder) {
  // Rates in dollars, euros and bitcoin meet in one table: exact cross rates of the ECB between national
  // currencies, Coinbase's own dollar prices for crypto-currencies, in either order of reading.
  for (const bool fiat_first : {true, false}) {
    SCOPED_TRACE(fiat_first ? "ECB first" : "Coinbase first");
    Calc calc;
    if (fiat_first) calc.load_rates(ecb(), "fiat");
    calc.load_rates(coinbase_usd(), "crypto");
    if (!fiat_first) calc.load_rates(ecb(), "fiat");
    const struct {
      const char* line;
      const char* expected;
    } cases[] = {
        // 20 / 0.84585 * 1.0163, and the ECB's dollar rather than Coinbase's 0.98376 per euro
        {"20 GBP in USD", "$24.0302654135"},
        {"9 USD in EUR", "€ 8.8556528584"},
        {"1 BTC in USD", "$21590.4200000000"},
        {"1 BTC in EUR", "€ 21244.1405096920"},
        {"1 BTC in ETH", "17.4795738273 ETH"},
        {"1 ETH in BTC", "0.0572096328 B⃦"},
        {"100 AED in USD", "$27.2294077604"},
        {"100 AED in EUR", "€ 26.7926869629"},
        {"1 USD in USD", "$1"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(calc, c.line, 10), c.expected) << c.line;
  }
}

TEST(RateBook, FeedsWithoutTheSameBaseMeetThroughASharedCurrency) {
  // Coinbase's documented answer is in bitcoin and names no currency the ECB has but the Australian dollar.
  Calc calc;
  calc.load_rates(ecb(), "fiat");
  calc.load_rates(coinbase_docs(), "crypto");
  EXPECT_EQ(at(calc, "1 BTC in AUD"), "$12.93 AUD");
  EXPECT_EQ(at(calc, "1 BTC in EUR", 7), "€ 8.6947751");  // 12.93 / 1.4871
  EXPECT_EQ(at(calc, "36.73 AED in BTC"), "1.00 B⃦");
  // A feed sharing no currency with the table adds nothing.
  calc.load_rates(R"({"data":{"currency":"ZZZ","rates":{"QQQ":"2"}}})", "stray");
  EXPECT_EQ(at(calc, "5 QQQ"), "5");
}

TEST(RateBook, AFeedReadAgainReplacesItsRatesUnlessItGivesNone) {
  Calc calc;
  calc.load_rates(ecb(), "fiat");
  std::string newer = ecb();
  newer.replace(newer.find("1.0163"), 6, "1.2500");
  const struct {
    const char* label;
    std::string text;
    std::size_t rates;
    const char* dollars;
  } cases[] = {
      {"a newer feed replaces the rates", newer, 32, "$1.25"},
      {"an error page leaves them", "<html><body>Service unavailable</body></html>", 0, "$1.25"},
      {"so does an empty body", "", 0, "$1.25"},
      {"and a feed without rates", R"({"data":{"currency":"USD","rates":{}}})", 0, "$1.25"},
      {"the older feed again", ecb(), 32, "$1.02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(calc.load_rates(c.text, "fiat").rates, c.rates);
    EXPECT_EQ(at(calc, "1 EUR in USD"), c.dollars);
  }
  // A currency a later feed no longer names stays a word, but converts no more.
  calc.load_rates(R"({"base":"EUR","rates":{"EUR":1,"USD":1.1}})", "fiat");
  EXPECT_EQ(at(calc, "1 EUR in USD"), "$1.1");
  EXPECT_EQ(at(calc, "1 EUR in JPY"), "?");
}

// What a broken or hostile server might send: fewer rates or none, never a broken line.
TEST(RateFeed, HostileFeedsGiveFewerRatesAndBreakNoLine) {
  std::string many = R"({"base":"EUR","rates":{"EUR":1)";
  for (int i = 0; i < 20'000; ++i) many += ",\"C" + std::to_string(i) + "\":1.5";
  many += "}}";
  std::string many_xml = "<Envelope><Cube><Cube time='2026-12-15'>";
  for (int i = 0; i < 20'000; ++i) many_xml += "<Cube currency='X" + std::to_string(i) + "' rate='2'/>";
  many_xml += "</Cube></Cube></Envelope>";
  std::string nested = "<Envelope>";
  for (int i = 0; i < 100'000; ++i) nested += "<Cube>";
  const std::string shadowing =
      R"({"base":"EUR","rates":{"EUR":1,"IN":2,"TO":2,"OF":2,"MOD":2,"XOR":2,"SIN":2,"SQRT":2,"PI":2,"sum":2,)"
      R"("PREV":2,"Total":2,"HEX":2,"BIN":2,"SCI":2,"MILLION":2,"vars":2,"ABS":2}})";
  const std::string bad_codes =
      R"({"base":"EUR","rates":{"EUR":1,"":2,"A":2,"1":2,"12":2,"1E5":2,"0x1F":2,"U$D":2,"AB CD":2,)"
      R"("\u00c9UR":2,"TOOLONGCODEX":2,"a\u0000b":2,"GOOD":2}})";
  const std::string laughs =
      "<?xml version='1.0'?><!DOCTYPE Envelope [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;'>]>"
      "<Envelope><Cube><Cube time='2026-12-15'><Cube currency='&d;' rate='1'/><Cube currency='USD' rate='1.1'/>"
      "</Cube></Cube></Envelope>";
  const struct {
    const char* label;
    std::string text;
    std::size_t rates;
  } feeds[] = {
      {"20,001 codes", many, kMaxFeedRates},
      {"20,001 codes in XML", many_xml, kMaxFeedRates},
      // "vars" names nothing a line reads, so it may be a code like any other.
      {"codes that would shadow a word", shadowing, 2},
      {"codes that are no codes", bad_codes, 2},
      {"entities are not expanded", laughs, 2},
      {"unclosed nesting", nested, 0},
      {"a negative or unreadable rate", R"({"data":{"currency":"USD","rates":{"A1":"-1","B1":"x","C1":"1e400"}}})", 0},
  };
  // Documents whose every line must answer as it did before the feed.
  const std::vector<std::vector<std::string>> documents = {
      {"5 in hex", "10 mod 3", "sin(0)", "2 * pi", "sqrt 16", "3 xor 5", "1 million", "1e5", "0x1F"},
      {"20 to 30", "10% of 50", "6 in bin", "1 + 2", "sum", "prev * 2", "total"},
      {"1 EUR in USD", "1 km in m", "5 abs", "2 in sci"},
  };
  const auto results = [](const Calc& calc, const std::vector<std::string>& lines) {
    std::vector<std::optional<std::string>> out;
    for (const CalcResult& result : calc.calc(CalcInput{lines, FormatOptions{2}}).result) out.push_back(result.value);
    return out;
  };
  const auto with_good_feed = [] {
    Calc calc;
    calc.load_rates(R"({"base":"EUR","rates":{"EUR":1,"USD":1.1}})", "fiat");
    return calc;
  };
  const Calc before = with_good_feed();
  EXPECT_EQ(results(before, documents[0]).front(), "0x5");
  EXPECT_EQ(results(before, documents[2]).front(), "$1.1");
  for (const auto& feed : feeds) {
    SCOPED_TRACE(feed.label);
    Calc calc = with_good_feed();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(calc.load_rates(feed.text, "hostile").rates, feed.rates);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    for (const auto& document : documents) EXPECT_EQ(results(calc, document), results(before, document));
  }
  Calc calc = with_good_feed();
  calc.load_rates(bad_codes, "hostile");
  EXPECT_EQ(at(calc, "2 GOOD in EUR"), "€ 1");
}

// An exchange lists hundreds of tokens named like words or units; notes must keep their words.
TEST(RateBook, AnExchangesTokensTakeNoWordsFromNotes) {
  Calc calc;
  calc.load_rates(ecb(), "fiat");
  const std::vector<std::string> notes = {"time 2 + 3", "near 4 * 2", "well 10", "5 gal in L", "10 min in s"};
  const auto results = [&calc](const std::vector<std::string>& lines) {
    std::vector<std::optional<std::string>> out;
    for (const CalcResult& result : calc.calc(CalcInput{lines, FormatOptions{2}}).result) out.push_back(result.value);
    return out;
  };
  const auto before = results(notes);
  const RatesInfo read = calc.load_rates(
      R"({"data":{"currency":"USD","rates":{"TIME":"2","NEAR":"4","WELL":"5","GAL":"8","MIN":"3","ETH":"0.001",)"
      R"("AED":"3.6725"}}})",
      "crypto");
  EXPECT_EQ(read.rates, 5U) << "GAL and MIN name units";
  EXPECT_EQ(results(notes), before);
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"4 TIME in USD", "$2.00"},                                     // as written, a token
      {"2 ETH in USD", "$2000.00"},                                   // the best-known crypto-currencies in any case
      {"2 eth in USD", "$2000.00"}, {"36.725 aed in USD", "$10.00"},  // a currency the vocabulary knows, too
      {"3 GAL in L", "11.36 L"},                                      // a unit keeps its name
  };
  for (const auto& c : cases) EXPECT_EQ(at(calc, c.line), c.expected) << c.line;
  // Read again, the feed keeps its tokens.
  EXPECT_EQ(calc.load_rates(R"({"data":{"currency":"USD","rates":{"TIME":"4"}}})", "crypto").rates, 1U);
  EXPECT_EQ(at(calc, "4 TIME in USD"), "$1.00");
}

}  // namespace
}  // namespace sumlet
