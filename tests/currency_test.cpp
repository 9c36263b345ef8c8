// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "calc/calc_engine.h"
#include "units/currency_json_parser.h"

namespace sumlet {
namespace {

using Rates = std::vector<std::pair<std::string, std::string>>;

// Flattens the parsed rates into (code, decimal text) pairs in parse order, so each test checks
// both the order and the exact digits.
Rates parsed(std::string_view text) {
  Rates out;
  for (const CurrencyRate& rate : CurrencyJSONParser::parse(text)) out.emplace_back(rate.code, rate.rate.to_string());
  return out;
}

TEST(CurrencyJSONParser, KeepsTextOrderAndFloatDigits) {
  // The number 1e2 is read as "100", and a small rate such as 0.0000153 keeps all its digits.
  EXPECT_EQ(parsed(R"({"base":"USD","rates":{"USD":1,"EUR":0.92,"JPY":154.2,"BTC":0.0000153,"AAA":1e2}})"),
            (Rates{{"USD", "1"}, {"EUR", "0.92"}, {"JPY", "154.2"}, {"BTC", "0.0000153"}, {"AAA", "100"}}));
}

TEST(CurrencyJSONParser, SkipsWhatIsNoRate) {
  // Only non-negative numbers within the decimal's range are kept. Strings, null, negative
  // numbers, 1e40, arrays and objects are each skipped, while 0 is kept.
  EXPECT_EQ(parsed(R"({"rates":{"A":"1.5","B":null,"C":-2,"E":1e40,"F":0,"G":[1],"I":{"J":3},"H":2}})"),
            (Rates{{"F", "0"}, {"H", "2"}}));
  // Only a top-level "rates" key counts, and of two such keys the later one wins. The nested
  // x.rates is ignored, and the first rates object with A is replaced.
  EXPECT_EQ(parsed(R"({"rates":{"A":1},"x":{"rates":{"B":2}},"rates":{"C":3}})"), (Rates{{"C", "3"}}));
  // Each of these gives no rates at all: empty text, text that is not JSON, a non-object, rates
  // that are not an object, a missing key, an unclosed brace, and a number that no double can
  // hold.
  const char* no_rates[] = {"",
                            "not json",
                            "[]",
                            R"({"rates":[1,2]})",
                            R"({"rates":5})",
                            R"({"rate":{"A":1}})",
                            R"({"rates":{"A":1})",
                            R"({"rates":{"A":1e400}})"};
  for (const char* text : no_rates) EXPECT_TRUE(parsed(text).empty()) << text;
}

TEST(CurrencyJSONParser, LargeFilesParseWhole) {
  std::string text = R"({"rates":{)";
  // Builds one rates object with 100000 entries, "C0" through "C99999", each at 1.5.
  for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + std::string("\"C") + std::to_string(i) + "\":1.5";
  text += "}}";
  EXPECT_EQ(parsed(text).size(), 100000U);
}

// What a broken or hostile server might send: a file gives fewer rates, or none, and the calculator goes on.
TEST(CurrencyJSONParser, HostileFilesGiveFewerRates) {
  // Puts 100000 opening brackets before 100000 closing ones to test how nesting depth is handled.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const struct {
    const char* label;
    std::string text;
    Rates expected;
  } cases[] = {
      {"NaN is no JSON", R"({"rates":{"USD":1,"A":NaN}})", {}},
      {"nor is Infinity", R"({"rates":{"USD":1,"A":-Infinity}})", {}},
      {"a number no double holds spoils the whole file", R"({"rates":{"USD":1,"A":1e400,"EUR":0.92}})", {}},
      {"numbers beyond the decimal range are skipped",
       R"({"rates":{"USD":1,"A":1e29,"B":79228162514264337593543950336,"C":-1e300}})",
       {{"USD", "1"}}},
      {"a rate too small for the decimal", R"({"rates":{"A":1e-30,"B":-0.0}})", {{"A", "0"}, {"B", "0"}}},
      {"deep nesting inside rates",
       R"({"rates":{"USD":1,"A":)" + deep + R"(,"EUR":0.92}})",
       {{"USD", "1"}, {"EUR", "0.92"}}},
      {"deep nesting beside rates", R"({"x":)" + deep + R"(,"rates":{"USD":1}})", {{"USD", "1"}}},
      {"unclosed nesting", R"({"rates":{"USD":1,"A":)" + std::string(100000, '['), {}},
      {"codes are kept as written",
       R"({"rates":{"":1,"a\u0000b":2,"USD":3,"USD":4}})",
       {{"", "1"}, {std::string("a\0b", 3), "2"}, {"USD", "3"}, {"USD", "4"}}},
  };
  // The parser neither drops nor merges repeated codes: both USD entries come back in order, and
  // the table that later takes them decides which one counts.
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.label;
}

// A good file is loaded first. After every bad file, plain arithmetic and the earlier EUR rate
// still work: 100 USD at 0.92 gives € 92.00.
TEST(Currency, HostileRateFilesLeaveArithmeticAndOtherRatesAlone) {
  Calc calc;
  calc.load_rates(R"({"rates":{"USD":1,"EUR":0.92}})");
  const std::string bad_files[] = {
      "",
      "not json",
      R"({"rates":{"EUR":NaN}})",
      R"({"rates":{"EUR":1e400}})",
      R"({"rates":{"EUR":"0.5","GBP":-1,"XAU":null}})",
      R"({"rates":{"":1," ":2,"\u0000":3}})",
      R"({"rates":{"ZERO":0}})",
  };
  for (const std::string& file : bad_files) calc.load_rates(file);
  EXPECT_EQ(calc.calculate_format("1 + 1", FormatOptions{2}), "2");
  EXPECT_EQ(calc.calculate_format("100 USD in EUR", FormatOptions{2}), "€ 92.00");
  // Since a 0 rate is kept by the parser, ZERO is known but converting through it shows "?".
  EXPECT_EQ(calc.calculate_format("5 ZERO in EUR", FormatOptions{2}), "?");
}

// Before any rate file, XYZ is not a unit and "5 XYZ" shows the bare number. Loading a file
// registers it for later calculations.
TEST(Currency, RatesRegisterUnitsSeenByLaterRequests) {
  Calc calc;
  EXPECT_EQ(calc.calculate_format("5 XYZ", FormatOptions{2}), "5");
  calc.load_rates(R"({"rates":{"USD":1,"XYZ":2}})");
  EXPECT_EQ(calc.calculate_format("5 XYZ", FormatOptions{2}), "5 XYZ");
  // A rate of 2 XYZ per USD gives 5 / 2 = 2.5 USD.
  EXPECT_EQ(calc.calculate_format("5 XYZ in USD", FormatOptions{2}), "$2.5");
  // The second file wins for a code present in both.
  calc.load_rates(R"({"rates":{"XYZ":4}})");
  // At 4 XYZ per USD, 8 / 4 = 2.
  EXPECT_EQ(calc.calculate_format("8 XYZ in USD", FormatOptions{2}), "$2");
  // A currency phrase that already names a unit stays with that unit; the code still names the currency.
  calc.load_rates(R"({"rates":{"CUP":10}})");
  // "cup" remains the volume unit, 236.59 mL, while the upper-case code converts as a currency at
  // 10 per USD: 10 CUP is $1.
  EXPECT_EQ(calc.calculate_format("1 cup in mL", FormatOptions{2}), "236.59 mL");
  EXPECT_EQ(calc.calculate_format("10 CUP in USD", FormatOptions{2}), "$1");
  // A currency cannot be converted to a length, so the result is "?".
  EXPECT_EQ(calc.calculate_format("1 USD in m", FormatOptions{2}), "?");
}

}  // namespace
}  // namespace sumlet
