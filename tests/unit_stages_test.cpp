// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_engine.h"
#include "pipeline/stages/dec_unit_sequence_eval.h"
#include "pipeline/stages/decimal_converter_eval.h"
#include "pipeline/stages/decimal_unit_evaluator.h"
#include "pipeline/stages/repr_converter_eval.h"
#include "support/stage_run.h"
#include "units/unit_catalogue.h"
#include "vocabulary/builtin_vocabulary.h"

namespace sumlet {
namespace {

// The unit registry and ratio conversions of the built-in vocabulary.
struct Units {
  Units() {
    localizer.parse_builtin(builtin_vocabulary());
    add_units(localizer, units, *ratios);
    converter->add_converter(ratios);
  }
  Localizer localizer;
  UnitManager units;
  std::shared_ptr<RatioValueConverter> ratios = std::make_shared<RatioValueConverter>();
  std::shared_ptr<UnitConverter> converter = std::make_shared<UnitConverter>();
  std::shared_ptr<const DecimalBinaryOp> add = std::make_shared<const DecimalBinaryOp>(converter);
};

const Units& units() {
  static const Units instance;
  return instance;
}

// One element per space-separated word: "5" a number, "5km" a number with a
// unit, "in" the conversion operator, "+" an operator, hex/bin/dec a
// representation word, any other word a unit.
ElementList words(std::string_view line) {
  static const std::map<std::string_view, std::int64_t> kReprs = {{"dec", 0}, {"bin", 2}, {"hex", 3}};
  ElementList list;
  for (std::size_t start = 0; start < line.size();) {
    std::size_t end = std::min(line.find(' ', start), line.size());
    std::string_view word = line.substr(start, end - start);
    Substr range{line, start, end - start};
    std::size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
    Value value;
    AttrKind kind = AttrKind::Unit;
    if (digits > 0) {
      value = Value().with_number(Decimal::parse(word.substr(0, digits)).value());
      if (digits < word.size()) value.add_unit(std::string(word.substr(digits)));
      kind = AttrKind::Number;
    } else if (word == "in" || word == "+") {
      value = Value().with_op(std::string(word));
      kind = AttrKind::Op;
    } else if (kReprs.contains(word)) {
      value.set(AttrKey::repr, kReprs.at(word));
    } else {
      value = Value().with_unit(std::string(word));
    }
    list.elements.push_back(Element{std::move(value), AttrText::with_substr_of_kind(range, kind)});
    start = end + 1;
  }
  return list;
}

// The number without trailing fractional zeros, its unit, "repr=N", "op NAME" or "error".
std::string describe(const Value& value) {
  if (value.has_error()) return "error";
  if (const std::string* op = value.text(AttrKey::op)) return "op " + *op;
  std::string out;
  if (auto number = value.number()) {
    out = number->to_string();
    if (out.find('.') != std::string::npos) {
      out.erase(out.find_last_not_of('0') + 1);
      if (out.back() == '.') out.pop_back();
    }
  }
  if (const std::string* unit = value.text(AttrKey::unit)) out += " " + *unit;
  if (auto repr = value.integer(AttrKey::repr)) out += " repr=" + std::to_string(*repr);
  return out;
}

// (text, value, byte offset) of each element.
using Piece = std::tuple<std::string, std::string, std::size_t>;

std::vector<Piece> pieces(const ElementList& list) {
  std::vector<Piece> out;
  for (const Element& e : list.elements) {
    out.emplace_back(std::string(e.attr_text.substr.str()), describe(e.value), e.attr_text.substr.start);
  }
  return out;
}

struct Case {
  std::string_view line;
  std::vector<Piece> output;  // empty: the stage answers nothing
};

void check(const Evaluator& stage, const std::vector<Case>& cases) {
  ListEval none({});
  for (const Case& c : cases) {
    DataContext data;
    auto result = run_stage(stage, words(c.line), {none, data});
    if (c.output.empty()) {
      EXPECT_FALSE(result) << c.line;
    } else if (result) {
      EXPECT_EQ(pieces(*result), c.output) << c.line;
    } else {
      ADD_FAILURE() << c.line << ": no result";
    }
  }
}

TEST(DecimalUnitEvaluator, JoinsNumbersAndUnitsInEitherOrder) {
  check(DecimalUnitEvaluator(), {
                                    {"5 m", {{"5 m", "5 m", 0}}},
                                    {"m 5", {{"m 5", "5 m", 0}}},
                                    {"5 m 3", {{"5 m", "5 m", 0}, {"3", "3", 4}}},
                                    {"5 m 3 kg", {{"5 m", "5 m", 0}, {"3 kg", "3 kg", 4}}},
                                    {"5 m + 3 kg", {{"5 m", "5 m", 0}, {"+", "op +", 4}, {"3 kg", "3 kg", 6}}},
                                    // A number with a unit is a number too: the unit after it replaces
                                    // its own. Two quantities stay apart: the side of "1 + 2 h 15 min"
                                    // is joined again after its units joined, and must not read 15 h.
                                    {"5m kg", {{"5m kg", "5 kg", 0}}},
                                    {"5m 3kg", {}},
                                    {"5 + 3", {}},
                                    {"m kg", {}},
                                });
}

TEST(DecUnitSequenceEval, AddsTheFirstRunOfQuantitiesInTheLastUnit) {
  check(DecUnitSequenceEval(units().add),
        {
            {"1mile 200ft 3inch", {{"1mile 200ft 3inch", "65763 inch", 0}}},
            {"5ft 3inch", {{"5ft 3inch", "63 inch", 0}}},
            {"3inch 5ft", {{"3inch 5ft", "5.25 ft", 0}}},
            // A length and a mass are no one quantity: the line has no value.
            {"5m 3kg", {{"5m 3kg", "error", 0}}},
            {"2 5ft 3inch +", {{"2", "2", 0}, {"5ft 3inch", "63 inch", 2}, {"+", "op +", 12}}},
            {"1ft 2inch + 1ft 1inch",
             {{"1ft 2inch", "14 inch", 0}, {"+", "op +", 10}, {"1ft", "1 ft", 12}, {"1inch", "1 inch", 16}}},
            // An addition that overflows makes the run an error.
            {"79228162514264337593543950335m 1m", {{"79228162514264337593543950335m 1m", "error", 0}}},
            {"5ft", {}},
            {"5ft + 3inch", {}},
            {"5 ft 3 inch", {}},
        });
}

TEST(DecimalConverterEval, ConvertsAtTheStartOfTheListOrFailsTheLine) {
  check(DecimalConverterEval(units().converter),
        {
            {"5km in m", {{"5km in m", "5000 m", 0}}},
            {"5 in m", {{"5 in m", "5 m", 0}}},
            {"5km in m + 1", {{"5km in m", "5000 m", 0}, {"+", "op +", 9}, {"1", "1", 11}}},
            {"5m in kg", {{"5m in kg", "error", 0}}},
            {"5m in kg + 3", {{"5m in kg + 3", "error", 0}}},
            {"1 + 5km in m", {}},
            {"5km in", {}},
            {"5km m", {}},
            {"5km in hex", {}},
        });
}

TEST(ReprConverterEval, TheNumberTakesTheRepresentation) {
  check(ReprConverterEval(), {
                                 {"10 in hex", {{"10 in hex", "10 repr=3", 0}}},
                                 {"10m in bin", {{"10m in bin", "10 m repr=2", 0}}},
                                 {"10 in dec", {{"10 in dec", "10 repr=0", 0}}},
                                 {"10 in hex + 1", {{"10 in hex", "10 repr=3", 0}, {"+", "op +", 10}, {"1", "1", 12}}},
                                 {"1 + 10 in hex", {}},
                                 {"10 in m", {}},
                                 {"10 hex", {}},
                             });
}

// Recognised by the real calculator, joined, then summed.
std::optional<ElementList> sequence_of(std::string_view line) {
  static const std::unique_ptr<CalcEngine> calc = CalcEngine::with_config({});
  DataContext data = calc->data();
  EvalContext context{calc->eval_list(), data};
  auto parsed = run_stage(calc->parse_list(), ElementList{{Element::with_str(line)}}, context);
  auto joined = run_stage(DecimalUnitEvaluator(), parsed.value(), context);
  return run_stage(DecUnitSequenceEval(units().add), joined.value(), context);
}

// "in" after feet and a number is the inch where a length can end; before a
// unit it stays the conversion word, and the bare number is the inches of a height.
TEST(DecUnitSequenceEval, InAfterFeetIsTheInchUnlessAUnitFollows) {
  for (std::string_view line : {"5 ft 3 inch", "5 ft 3 in", "5' 3 in", "5'3\"", "5 ft 3"}) {
    auto inches = sequence_of(line);
    ASSERT_TRUE(inches) << line;
    EXPECT_EQ(pieces(*inches), (std::vector<Piece>{{std::string(line), "63 inch", 0}})) << line;
  }
  auto converted = sequence_of("5 ft 3 in cm");
  ASSERT_TRUE(converted);
  EXPECT_EQ(pieces(*converted).front(), (Piece{"5 ft 3", "63 inch", 0}));
  EXPECT_EQ(pieces(*converted).size(), 3U);
  EXPECT_FALSE(sequence_of("1 ft 234"));  // no height: more inches than a foot holds
}

}  // namespace
}  // namespace sumlet
