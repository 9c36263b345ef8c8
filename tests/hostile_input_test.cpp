// SPDX-License-Identifier: MIT
// Lines and requests built to break the engine: each is answered, and the other lines of its request keep their
// results. Deep nesting, long operator chains, unclosed groups, control characters and invalid UTF-8 inside lines are
// in calc_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/calc_engine.h"

namespace sumlet {
namespace {

using nlohmann::json;

// Rates with a zero among them, so that a currency can be converted from and into a rate of 0.
const Calc& calc() {
  static const Calc instance = [] {
    Calc with_rates;
    with_rates.load_rates(R"({"rates":{"USD":1,"EUR":0.92,"NIL":0}})");
    return with_rates;
  }();
  return instance;
}

// The value strings of the answer to a calc_json request of these lines.
std::vector<std::string> answers(const std::vector<std::string>& lines) {
  const json response = json::parse(calc().calc_json(json{{"input", lines}}.dump()));
  std::vector<std::string> values;
  for (const json& result : response.at("result")) values.push_back(result.at("value").get<std::string>());
  return values;
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string every_control_character() {
  std::string all;
  for (char c = 1; c < 0x20; ++c) all += c;
  return all + "\x7F";
}

const std::string kMax = "79228162514264337593543950335";  // 2^96 - 1, the largest decimal

TEST(HostileLines, AreAnsweredAndTheirNeighboursKeepTheirResults) {
  struct Case {
    const char* label;
    std::string line;
    std::optional<std::string> expected;  // nothing: any answer will do
  };
  const Case cases[] = {
      // Arithmetic that has no value.
      {"power overflow", "10 ^ 100", "?"},
      {"powers left to right overflow", "2 ^ 0.5 ^ 99999", "?"},
      {"huge integral exponent", "2 ^ 99999", "?"},
      {"exponent beyond 32 bits", "1.5 ^ 4294967296", "?"},
      {"vanishing power", "2 ^ -99999", "0.00"},
      {"logarithm of zero", "ln 0", "?"},
      {"logarithm of a negative number", "ln -1", "?"},
      {"square root of a negative number", "sqrt -4", "?"},
      {"arc sine outside its domain", "asin 2", "?"},
      {"division by zero", "1 / 0", "?"},
      {"zero by zero", "0 / 0", "?"},
      {"remainder by zero", "7 mod 0", "?"},
      {"largest decimal plus one", kMax + " + 1", "?"},
      {"largest decimal doubled", kMax + " * 2", "?"},
      {"smallest decimal minus one", "-" + kMax + " - 1", "?"},
      {"percent of the largest decimal", "200% of " + kMax, "?"},
      // Numbers of 400 digits in the other ways of writing them.
      {"400 fractional digits", "0." + std::string(399, '0') + "1", "0.00"},
      {"400 digits each side", std::string(400, '1') + "." + std::string(400, '5'), "?"},
      {"400 hexadecimal digits", "0x" + std::string(400, 'f'), "?"},
      {"400 binary digits", "0b" + std::string(400, '1'), "?"},
      {"400-digit exponent", "1e" + std::string(400, '9'), std::nullopt},
      {"400 digits converted", std::string(400, '9') + " km in m", "?"},
      {"400 digits in percent", std::string(400, '9') + "%", "?"},
      // Units whose ratio rounds to 0: a cubic yoctometre is 10^-72 m³.
      {"into a unit of ratio 0", "5 m³ in ym³", "?"},
      {"from a unit of ratio 0", "5 ym³ in m³", "0.00 m³"},
      {"between two extremes of ratio", "5 Ym³ in ym³", "?"},
      // A currency whose rate is 0.
      {"from a zero rate", "5 NIL in USD", "?"},
      {"into a zero rate", "5 USD in NIL", "0 NIL"},
      // Control characters, line breaks and invisible characters inside a line.
      {"NUL only", std::string(3, '\0'), "?"},
      {"every C0 control and DEL", every_control_character(), "?"},
      {"line break inside a line", "1\n+\r\n1", std::nullopt},
      {"byte order mark first", "\uFEFF2 + 2", std::nullopt},
      {"right-to-left override", "\u202E2 + 2", std::nullopt},
      {"lone combining mark", "\u03012 + 2", std::nullopt},
      // Long lines of what calc_test.cpp does not already nest or chain, each far beyond the nesting bound.
      {"20,000 nested function calls", repeated("sqrt(", 20000) + "16" + repeated(")", 20000), std::nullopt},
      {"20,000 signs", std::string(20000, '-') + "1", std::nullopt},
      {"20,000 operators without operands", "1" + std::string(20000, '+') + "1", std::nullopt},
      // Once took minutes, joining each of the pairs at the cost of the whole line.
      {"20,000 quantities in a row", repeated("1 m ", 20000), "20000 m"},
      // Dates, times and zones, in numbers and lengths no line of prose has.
      {"20,000 dates beside numbers", repeated("today 5 ", 20000), std::nullopt},
      {"20,000 times in a row", repeated("3pm ", 20000), std::nullopt},
      {"20,000 date phrases", repeated("days until ", 20000) + "Dec 25", std::nullopt},
      {"20,000 differences of dates", repeated("today - ", 20000) + "today", std::nullopt},
      {"a zone name of 20,000 parts", "3pm Europe" + repeated("/a", 20000), std::nullopt},
      {"20,000 zones after one time", "3pm" + repeated(" in Tokyo", 20000), std::nullopt},
      // What sets a note's text apart, and what it refers to, in numbers no note has.
      {"20,000 labels", repeated("a: ", 20000) + "5", "5"},
      {"20,000 unclosed curly quotes", repeated("\u201C", 20000) + "5", "5"},
      {"20,000 quoted numbers", repeated("\"1\" ", 20000) + "5", "5"},
      {"20,000 line references", repeated("line 1 + ", 20000) + "1", std::nullopt},
      {"20,000 counts at a price", repeated("2 kg at $3 ", 20000), std::nullopt},
      {"a date moved beyond the year 9999", "today + 99999999999999 days", "?"},
      {"a time moved by the largest decimal", "3pm + " + kMax + " s", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<std::string> values = answers({"1+1", c.line, "1+1"});
    ASSERT_EQ(values.size(), 3U);
    EXPECT_EQ(values[0], "2");
    if (c.expected) {
      EXPECT_EQ(values[1], *c.expected);
    }
    EXPECT_EQ(values[2], "2");
  }
}

// About 1 MB of random symbols in lines of random length, with a fixed seed so a failure can be replayed.
TEST(HostileLines, RandomSymbolDocument) {
  const char* const symbols[] = {"0", "1", "5", "9", "+", "-",  "*",    "/",    "^",     "%",   "(",    ")",  ".",
                                 ",", " ", "$", "#", "!", "<",  ">",    "=",    "~",     "&",   "|",    "[",  "]",
                                 "{", "}", ":", ";", "'", "\"", "\\",   "_",    "€",     "²",   "π",    "µ",  "×",
                                 "÷", "−", "e", "x", "m", "k",  " in ", " of ", " mod ", "sum", "prev", "0x", "sqrt"};
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(symbols) - 1);
  std::uniform_int_distribution<int> length(0, 120);
  std::vector<std::string> lines = {"1+1"};
  for (std::size_t bytes = 0; bytes < (1U << 20);) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += symbols[pick(random)];
    bytes += line.size() + 1;
    lines.push_back(std::move(line));
  }
  lines.push_back("1+1");

  const std::vector<std::string> values = answers(lines);
  ASSERT_EQ(values.size(), lines.size());
  EXPECT_EQ(values.front(), "2");
  EXPECT_EQ(values.back(), "2");
}

std::string response_to(const std::string& request) {
  testing::internal::CaptureStderr();
  std::string response = calc().calc_json(request);
  testing::internal::GetCapturedStderr();
  return response;
}

// A request the reader rejects is answered with the error object; one it takes is answered line by line.
TEST(HostileRequests, AreAnsweredWithResultsOrTheErrorObject) {
  struct Case {
    const char* label;
    std::string request;
    bool well_formed;
  };
  // A line that cannot be read is its own failure, not the request's.
  const Case cases[] = {
      {"bytes that are no UTF-8 at all", "{\"input\":[\"\xC0\x80\",\"\xFF\"]}", true},
      {"UTF-8 cut off at the end", "{\"input\":[\"1+1\"]} \xE2\x82", false},
      {"an escaped lone surrogate", R"({"input":["\ud800"]})", true},
      {"an escaped NUL", R"({"input":["1\u0000+1"]})", true},
      {"100,000 arrays deep as the request", repeated("[", 100000) + repeated("]", 100000), false},
      {"100,000 arrays deep as a line", R"({"input":)" + repeated("[", 100000) + repeated("]", 100000) + "}", false},
      {"100,000 objects deep as the options",
       R"({"input":["1"],"options":)" + repeated(R"({"a":)", 100000) + "1" + repeated("}", 100000) + "}", false},
      {"100,000 unclosed objects", repeated("{", 100000), false},
      {"100,000 unclosed strings in arrays", repeated("[\"", 100000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const json response = json::parse(response_to(c.request));
    if (c.well_formed) {
      ASSERT_TRUE(response.contains("result")) << response.dump();
    } else {
      EXPECT_EQ(response.at("value"), nullptr);
      EXPECT_TRUE(response.at("error").get<std::string>().starts_with("Parse error: ")) << response.dump();
    }
  }
}

}  // namespace
}  // namespace sumlet
