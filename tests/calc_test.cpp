// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "calc/calc_engine.h"

namespace sumlet {
namespace {

const Calc& calc() {
  static const Calc instance;
  return instance;
}

TEST(CalcJson, AnswersOneResultPerLineInOrder) {
  EXPECT_EQ(calc().calc_json(R"({"input":["1/3","","x \"y\""],"options":{"precision":7}})"),
            R"({"result":[{"value":"0.3333333","error":null},{"value":"?","error":null},{"value":"?","error":null}]})");
  EXPECT_EQ(calc().calc_json(R"({"input":["1/3"]})"), R"({"result":[{"value":"0.33","error":null}]})");
  EXPECT_EQ(calc().calc_json(R"({"input":[]})"), R"({"result":[]})");
}

TEST(CalcJson, AcceptsWellFormedVariants) {
  const char* requests[] = {
      R"({"input":["a"]})",
      R"({"input":["a"],"options":null})",
      R"({"options":{"precision":0},"input":["a"]})",
      R"({"input":["a"],"extra":{"deep":[[{"x":1}]],"input":"not checked"},"more":null})",
      R"({"input":["a"],"options":{"precision":4294967295,"unknown":true}})",
      R"([["a"]])",
      R"([["a"],[3]])",
      R"([["a"],null])",
      " \n\t{\"input\":[\"a\"]} \r\n ",
  };
  for (const char* request : requests) {
    EXPECT_EQ(calc().calc_json(request), R"({"result":[{"value":"?","error":null}]})") << request;
  }
}

// What no line can hold (a surrogate without its pair, as a page may send for a
// broken paste; ill-formed UTF-8) costs that line its value, never the others
// theirs; no error quotes the text.
TEST(CalcJson, AnUnreadableLineIsThatLinesAlone) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"input":["1+1","\ud800","2+2"]})", R"([{"value":"2","error":null},{"value":"?","error":null},)"
                                              R"({"value":"4","error":null}]})"},
      {R"({"input":["5 \udc00","\ud83d\ude00 3","a\\ud800"]})", R"([{"value":"?","error":null},)"
                                                                R"({"value":"3","error":null},)"
                                                                R"({"value":"?","error":null}]})"},
      {"{\"input\":[\"1+1\",\"\xff 7\",\"\xed\xa0\x80\",\"2\"]}",
       R"([{"value":"2","error":null},{"value":"?","error":null},{"value":"?","error":null},)"
       R"({"value":"2","error":null}]})"},
  };
  for (const auto& [request, results] : cases) {
    EXPECT_EQ(calc().calc_json(request), std::string(R"({"result":)") + results) << request;
  }
  testing::internal::CaptureStderr();
  const std::string response = calc().calc_json(R"({"input":["my secret notes)");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(response.find("secret"), std::string::npos) << response;
}

TEST(CalcJson, MalformedRequestsAnswerTheErrorObject) {
  struct Case {
    const char* request;
    const char* error_contains;
  };
  const Case cases[] = {
      {"not json", "syntax error"},
      {"", "unexpected end of input"},
      {R"({"input":["a"]} x)", "expected end of input"},
      {R"({"input":["a"]}{})", "expected end of input"},
      {R"({})", "missing field `input` at line 1, column 2"},
      {R"({"options":null})", "missing field `input`"},
      {R"({"input":"a"})", "invalid type: string, expected a sequence"},
      {R"({"input":[1]})", "invalid type: integer `1`, expected a string at line 1, column 11"},
      {R"({"input":[null]})", "expected a string"},
      {R"({"input":["a"],"options":{}})", "missing field `precision`"},
      {R"({"input":["a"],"options":5})", "expected struct FormatOptions"},
      {R"({"input":["a"],"options":{"precision":-1}})", "invalid value: integer `-1`, expected u32"},
      {R"({"input":["a"],"options":{"precision":2.5}})", "invalid type: floating point `2.5`, expected u32"},
      {R"({"input":["a"],"options":{"precision":4294967296}})", "expected u32"},
      {R"({"input":["a"],"options":{"precision":"2"}})", "expected u32"},
      {R"({"input":["a"],"input":["b"]})", "duplicate field `input`"},
      {R"({"input":["a"],"x":1,"x":2})", "duplicate field `x`"},
      {R"({"input":["a"],"options":{"precision":2,"precision":3}})", "duplicate field `precision`"},
      {R"([])", "invalid length 0"},
      {R"([["a"],null,1])", "invalid length"},
      {R"([["a"],[1,"de_DE",true,4]])", "invalid length"},
      {R"("input")", "expected struct CalcInput"},
      {"{\"input\":[\"a\"], \"\xff", "missing closing quote"},
      {"{\n\"input\": 7}", "expected a sequence at line 2, column 10"},
      {R"({"input":[],"edit":[1]})", "expected struct DocumentEdit"},
      {R"({"input":[],"options":{"precision":2,"tokens":1}})", "expected a boolean"},
      {R"({"input":[],"edit":{"base":-1}})", "expected u64"},
      {R"({"input":[],"edit":{"start":"1"}})", "expected u64"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    std::string response = calc().calc_json(c.request);
    std::string stderr_text = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(response.starts_with(R"({"value":null,"error":"Parse error: )")) << c.request << " -> " << response;
    EXPECT_NE(response.find(c.error_contains), std::string::npos) << c.request << " -> " << response;
    EXPECT_TRUE(stderr_text.starts_with("Error: ")) << stderr_text;
    EXPECT_EQ(std::count(stderr_text.begin(), stderr_text.end(), '\n'), 1) << stderr_text;
  }
}

TEST(CalcJson, ErrorQuotingIllFormedUtf8IsStillJson) {
  // Ill-formed bytes never reach an answer: a line's cost that line its value, the reader's quotes are left out.
  const char* requests[] = {
      "{\"inpu\x84\xdd\xc5\xa4\"a\"]} x",
      "{\"input\":[\"\xff\"]}",
      "{\"input\":[\"a\xe2\x82\"]}",
      "{\"input\":[\"\xed\xa0\x80\"]}",
  };
  for (const char* request : requests) {
    testing::internal::CaptureStderr();
    std::string response = calc().calc_json(request);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(nlohmann::json::accept(response)) << request << " -> " << response;
    EXPECT_EQ(response.find("last read"), std::string::npos) << request << " -> " << response;
  }
}

// An editor colours what the calculator read; words it passed over stay plain, and a line without a value is a
// comment.
TEST(CalcJson, TokensNameWhatEachStretchWasReadAs) {
  struct Case {
    const char* line;
    const char* tokens;
  };
  const Case cases[] = {
      {"Call mom at 5", R"([[12,13,"number"]])"},
      {"5 inches in cm", R"([[0,1,"number"],[2,8,"unit"],[9,11,"operator"],[12,14,"unit"]])"},
      {"sqrt(16) * 2",
       R"([[0,4,"function"],[4,5,"operator"],[5,7,"number"],[7,8,"operator"],[9,10,"operator"],[11,12,"number"]])"},
      {"price = 20", R"([[0,5,"variable"],[8,10,"number"]])"},
      {"Monthly rent: 1200", R"([[0,12,"variable"],[14,18,"number"]])"},
      {"Price of 256 GB tablet: $649", R"([[0,23,"label"],[24,25,"currency"],[25,28,"number"]])"},
      {"2026-12-24 + 3 days", R"([[0,10,"date"],[11,12,"operator"],[13,14,"number"],[15,19,"unit"]])"},
      {"  Meet on Friday ", R"([[2,16,"comment"]])"},
      {"", "[]"},
  };
  for (const Case& c : cases) {
    const std::string request =
        std::string(R"({"input":[")") + c.line + R"("],"options":{"precision":2,"tokens":true}})";
    const std::string answer = calc().calc_json(request);
    EXPECT_NE(answer.find(std::string(R"("tokens":)") + c.tokens + "}"), std::string::npos) << c.line << ": " << answer;
  }
  // Without the option the answer is as it always was.
  EXPECT_EQ(calc().calc_json(R"({"input":["5"],"options":{"precision":2}})"),
            R"({"result":[{"value":"5","error":null}]})");
}

// An editor sends the lines it changed; the answer lists the results that changed, anywhere in the document.
TEST(CalcJson, EditsAnswerTheResultsThatChanged) {
  const Calc edited;
  struct Step {
    const char* request;
    const char* answer;
  };
  const Step steps[] = {
      // Base 0: the whole document, every result listed.
      {R"({"input":["1","2","sum"],"edit":{"base":0}})",
       R"({"revision":1,"lines":3,"changed":[[0,{"value":"1","error":null}],[1,{"value":"2","error":null}],)"
       R"([2,{"value":"3","error":null}]]})"},
      // Line 2 replaced: its result and the sum's change.
      {R"({"input":["5"],"edit":{"base":1,"start":1,"removed":1}})",
       R"({"revision":2,"lines":3,"changed":[[1,{"value":"5","error":null}],[2,{"value":"6","error":null}]]})"},
      // A line inserted before the sum, which moves down a line with its result.
      {R"({"input":["x"],"edit":{"base":2,"start":2,"removed":0}})",
       R"({"revision":3,"lines":4,"changed":[[2,{"value":"?","error":null}]]})"},
      // Nothing edited, other options: what they change.
      {R"({"input":[],"options":{"precision":7},"edit":{"base":3,"start":4,"removed":0}})",
       R"({"revision":4,"lines":4,"changed":[]})"},
      // A base that is not the last document, or an edit outside it: nothing is calculated.
      {R"({"input":["1"],"edit":{"base":3,"start":0,"removed":0}})", R"({"revision":0,"lines":0,"changed":[]})"},
      {R"({"input":["1"],"edit":{"base":4,"start":3,"removed":2}})", R"({"revision":0,"lines":0,"changed":[]})"},
      // The document is still the last good one.
      {R"({"input":["1/3"],"edit":{"base":4,"start":0,"removed":1}})",
       R"({"revision":5,"lines":4,"changed":[[0,{"value":"0.33","error":null}],)"
       R"([3,{"value":"5.33","error":null}]]})"},
  };
  for (const Step& step : steps) EXPECT_EQ(edited.calc_json(step.request), step.answer) << step.request;
  // A request without an edit is answered as ever, and leaves the edited document alone.
  EXPECT_EQ(edited.calc_json(R"({"input":["2"]})"), R"({"result":[{"value":"2","error":null}]})");
  EXPECT_EQ(edited.calc_json(R"({"input":[],"edit":{"base":5,"start":4}})"),
            R"({"revision":6,"lines":4,"changed":[]})");
}

// A document calculated between two edits leaves the memo with its own lines: the next edit must not take a
// line the memo gives back for the line it was in the edited document.
TEST(CalcJson, AnEditAfterAnotherDocumentListsWhatChanged) {
  const Calc edited;
  edited.calc_json(R"({"input":["x = 1","x"],"edit":{"base":0}})");
  edited.calc_json(R"({"input":["x = 2","x"]})");
  EXPECT_EQ(edited.calc_json(R"({"input":["x = 2"],"edit":{"base":1,"start":0,"removed":1}})"),
            R"({"revision":2,"lines":2,"changed":[[0,{"value":"2","error":null}],[1,{"value":"2","error":null}]]})");
}

TEST(CalcJson, ReaderPositionsNameLineAndColumn) {
  testing::internal::CaptureStderr();
  std::string response = calc().calc_json("{\"input\": [\"a\"],\n \"options\": {\"precision\": -3}}");
  std::string stderr_text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(stderr_text, "Error: invalid value: integer `-3`, expected u32 at line 2, column 28\n");
  EXPECT_EQ(response,
            R"({"value":null,"error":"Parse error: invalid value: integer `-3`, expected u32 at line 2, column 28"})");
}

TEST(CalcJson, DeeplyNestedIgnoredValuesAreSkippedWithoutRecursion) {
  std::string nested(200000, '[');
  nested += std::string(200000, ']');
  EXPECT_EQ(calc().calc_json(R"({"input":["a"],"x":)" + nested + "}"), R"({"result":[{"value":"?","error":null}]})");
}

TEST(CalcOutputWriter, EscapesLikeStandardJson) {
  CalcResult result{std::string("q\"b\\s\n\t\x01 \xE2\x82\xAC"), std::nullopt};
  EXPECT_EQ(write_calc_result(result), "{\"value\":\"q\\\"b\\\\s\\n\\t\\u0001 \xE2\x82\xAC\",\"error\":null}");
}

TEST(Calc, LineWithoutValueIsTheWholeLineElement) {
  Element e = CalcEngine::with_config({})->calculate("no value here");
  EXPECT_TRUE(e.value.empty());
  EXPECT_EQ(e.attr_text.substr.len, 13U);
  EXPECT_EQ(calc().calculate_format("no value here", FormatOptions{2}), "?");
}

TEST(Calc, ConfigDebugText) {
  EXPECT_EQ(CalcConfig{}.debug_string(), "CalcConfig { locale_path: None }");
  EXPECT_EQ(CalcConfig{"/tmp/de.strings"}.debug_string(), "CalcConfig { locale_path: Some(\"/tmp/de.strings\") }");
  EXPECT_EQ((CalcConfig{std::nullopt, "2026-12-16T09:00", "Asia/Tokyo"}.debug_string()),
            "CalcConfig { locale_path: None, now: Some(\"2026-12-16T09:00\"), time_zone: Some(\"Asia/Tokyo\") }");
}

TEST(Calc, ClockAndZoneMustBeReadable) {
  for (const auto& [now, zone] : std::vector<std::pair<std::string, std::string>>{
           {"2026-12-16 09:00", "Mars/Olympus"},
           {"2026-02-30T09:00", "UTC"},
           {"2026-12-16T24:00", "UTC"},
           {"16.12.2026", "UTC"},
           {"2026-12-16T09:00+01:00", "UTC"},
           {"2026-12-16T09:00", "UTCfoo"},
           {"2026-12-16T09:00", "UTC+15"},
       }) {
    EXPECT_THROW(Calc::with_config(CalcConfig{std::nullopt, now, zone}), std::invalid_argument) << now << " " << zone;
  }
  // Date only, seconds, UTC, and a zone in any case all read.
  for (const char* now : {"2026-12-16", "2026-12-16T09:00:30", "2026-12-16T09:00Z", "2026-12-16 09:00"}) {
    EXPECT_NO_THROW(Calc::with_config(CalcConfig{std::nullopt, now, "europe/lisbon"})) << now;
  }
  for (const char* zone : {"UTC", "UTC+5:30", "UTC-3", "Asia/Kolkata", "Asia/Calcutta"}) {
    EXPECT_NO_THROW(Calc::with_config(CalcConfig{std::nullopt, "2026-12-16", zone})) << zone;
  }
}

// Without a fixed clock, "today" is the system's date in the local zone.
TEST(Calc, SystemClockByDefault) {
  Calc utc = Calc::with_config(CalcConfig{std::nullopt, std::nullopt, "UTC"});
  const auto before = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::string today = utc.calculate_format("today - 1970-01-01", FormatOptions{0});
  const auto after = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::string days_before = std::to_string(before.time_since_epoch().count()) + " day";
  const std::string days_after = std::to_string(after.time_since_epoch().count()) + " day";
  EXPECT_TRUE(today == days_before || today == days_after) << today;
}

TEST(Calc, TheEnvironmentsNumberLocale) {
  const struct {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    const char* locale;
    bool decimal_comma;
  } cases[] = {
      {nullptr, nullptr, nullptr, "", false},
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8", true},
      {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", true},
      {"de_CH.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "de_CH.UTF-8", false},
      {"", "C", "de_DE.UTF-8", "C", false},
  };
  const auto set = [](const char* name, const char* value) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  };
  std::vector<std::pair<const char*, std::optional<std::string>>> before;
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    set("LC_ALL", c.lc_all);
    set("LC_NUMERIC", c.lc_numeric);
    set("LANG", c.lang);
    EXPECT_EQ(environment_locale(), c.locale);
    EXPECT_EQ(writes_decimal_comma(environment_locale()), c.decimal_comma);
  }
  for (const auto& [name, value] : before) set(name, value ? value->c_str() : nullptr);
  EXPECT_FALSE(writes_decimal_comma("xx_unknown"));
}

TEST(Calc, RatesGoIntoTheBaseData) {
  const std::unique_ptr<CalcEngine> with_rates = CalcEngine::with_config({});
  with_rates->load_rates(R"({"base":"USD","rates":{"USD":1,"EUR":0.92,"BAD":"1.5"}})", "");
  EXPECT_EQ(with_rates->data().rates().rate("EUR")->to_string(), "0.92");
  EXPECT_EQ(with_rates->data().rates().rate("USD")->to_string(), "1");
  EXPECT_FALSE(with_rates->data().rates().has_rate("BAD"));
}

// Amounts keep their currency before any rate arrives; a line that needs a rate
// between two currencies shows nothing, and its hint says why, from the memo too.
TEST(Calc, CurrenciesBeforeRatesArrive) {
  using Shown = std::vector<std::pair<std::string, std::optional<std::string>>>;
  Calc offline;
  auto run = [&offline] {
    Shown shown;
    for (CalcResult& result : offline.calc(CalcInput{{"$20 + $5.50", "$9 in EUR", "$5 + €3", "5 m in kg"}, {}}).result)
      shown.emplace_back(*result.value, result.error);
    return shown;
  };
  const std::string hint = "Exchange rates have not arrived yet";
  const std::string kinds = "m cannot be converted to kg";
  const Shown before{{"$25.50", std::nullopt}, {"?", hint}, {"?", hint}, {"?", kinds}};
  EXPECT_EQ(run(), before);
  EXPECT_EQ(run(), before);
  offline.load_rates(R"({"base":"USD","rates":{"USD":1,"EUR":0.5}})");
  EXPECT_EQ(run(), (Shown{{"$25.50", std::nullopt}, {"€ 4.5", std::nullopt}, {"€ 5.5", std::nullopt}, {"?", kinds}}));
}

// A line that combines quantities of different kinds, or holds a date either order could be read as, shows nothing,
// and its hint says why in the terms results use; a line with a value, or without a reason the user can act on, has
// none.
TEST(Calc, HintsSayWhyALineHasNoValue) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"1 kg + 1 m", "kg and m cannot be added"},
      {"5 km/h + 1 h", "km/h and h cannot be added"},
      {"1 kWh - 1 kW", "kW cannot be taken from kWh"},
      {"5 kg in m", "kg cannot be converted to m"},
      {"2 m ^ 2 in kg", "m² cannot be converted to kg"},
      {"1 kg + 1 m in kg", "kg and m cannot be added"},
      {"3/4/2026", "could be March 4 or April 3"},
      {"days between 3/4/2026 and 2026-12-25", "could be March 4 or April 3"},
      {"15/08/1990 + 30 years", std::nullopt},
      {"31/02/2026", std::nullopt},
      {"20 kg in lb", std::nullopt},
      {"Call mom at 5 pm kg", std::nullopt},
      {"1 / 0", std::nullopt},
  };
  for (const auto& [line, hint] : cases) {
    const CalcResult result = calc().calc(CalcInput{{line}, {}}).result.at(0);
    EXPECT_EQ(result.error, hint) << line << " -> " << result.value.value_or("");
    if (hint) {
      EXPECT_EQ(result.value, "?") << line;
    }
  }
}

}  // namespace
}  // namespace sumlet

namespace sumlet {
namespace {

std::vector<std::string> results_of(std::vector<std::string> lines) {
  std::vector<std::string> results;
  for (auto& r : calc().calc(CalcInput{std::move(lines), std::nullopt}).result) results.push_back(*r.value);
  return results;
}

TEST(CalcDocument, PrevAndSumCarryFromLineToLine) {
  EXPECT_EQ(results_of({"10", "20", "sum", "prev * 2"}), (std::vector<std::string>{"10", "20", "30", "60"}));
  EXPECT_EQ(results_of({"2", "3", "sum", "sum"}), (std::vector<std::string>{"2", "3", "5", "10"}));
  // prev does not exist on the first line, and nothing survives into the next request.
  EXPECT_EQ(results_of({"prev", "sum"}), (std::vector<std::string>{"?", "?"}));
  // A line without a value ends the block that sum totals.
  EXPECT_EQ(results_of({"1", "2", "", "5", "sum"}), (std::vector<std::string>{"1", "2", "?", "5", "5"}));
  EXPECT_EQ(results_of({"1", "1 / 0", "sum"}), (std::vector<std::string>{"1", "?", "1"}));
}

// Dates and times are values like any other: prev carries them, durations add
// up in sum, and a line holding a date ends the block that sum totals, as any
// line without a number.
TEST(CalcDocument, DatesCarryAsPrev) {
  Calc fixed = Calc::with_config(CalcConfig{std::nullopt, "2026-12-16T09:00", "Europe/Lisbon"});
  auto run = [&](std::vector<std::string> lines) {
    std::vector<std::string> results;
    for (auto& r : fixed.calc(CalcInput{std::move(lines), std::nullopt}).result) results.push_back(*r.value);
    return results;
  };
  EXPECT_EQ(run({"Dec 25", "prev + 1 week", "prev - today", "prev in weeks"}),
            (std::vector<std::string>{"Fri, Dec 25, 2026", "Fri, Jan 1, 2027", "16 day", "2.29 w"}));
  EXPECT_EQ(run({"9:00", "prev + 8 h 30 min", "prev - 9:00", "3pm London", "prev in Tokyo"}),
            (std::vector<std::string>{"09:00", "17:30", "8 h 30 min", "15:00 GMT", "00:00 JST (+1 day)"}));
  EXPECT_EQ(run({"5:30pm - 9am", "6pm - 1pm", "sum", "prev in hours"}),
            (std::vector<std::string>{"8 h 30 min", "5 h", "13 h 30 min", "13.5 h"}));
  EXPECT_EQ(run({"10", "20", "today", "5", "sum"}),
            (std::vector<std::string>{"10", "20", "Wed, Dec 16, 2026", "5", "5"}));
}

TEST(CalcDocument, IdenticalLinesAreEvaluatedInTheirOwnContext) {
  EXPECT_EQ(results_of({"5", "prev + 1", "prev + 1"}), (std::vector<std::string>{"5", "6", "7"}));
}

TEST(CalcDocument, HostileLinesAnswerWithoutEndingTheRun) {
  const std::string deep_groups = std::string(100000, '(') + "1" + std::string(100000, ')');
  std::string long_chain = "1";
  for (int i = 0; i < 100000; ++i) long_chain += "+1";
  std::string nested_ok = std::string(900, '(') + "2" + std::string(900, ')');
  std::string chain_ok = "1";
  for (int i = 0; i < 900; ++i) chain_ok += "+1";
  std::string unclosed(100000, '(');
  std::string many_groups;
  for (int i = 0; i < 50000; ++i) many_groups += "(1)";
  std::string huge_number(400, '9');

  EXPECT_EQ(results_of({deep_groups, long_chain, nested_ok, chain_ok, unclosed, huge_number, "3"}),
            (std::vector<std::string>{"?", "?", "2", "901", "?", "?", "3"}));
  EXPECT_EQ(results_of({many_groups}).size(), 1U);
}

TEST(CalcDocument, ControlCharactersAndInvalidUtf8AreJustText) {
  EXPECT_EQ(results_of({std::string("1 +\0 2", 6), "\x01\x02 3", "\xff\xfe 4 + 4", "5 \xe2\x82"}),
            (std::vector<std::string>{"3", "3", "8", "5"}));
}

}  // namespace
}  // namespace sumlet
