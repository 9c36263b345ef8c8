// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pipeline/binary_ops/percent_binary_op.h"
#include "pipeline/list_eval.h"
#include "pipeline/stages/percent_eval.h"
#include "support/stage_run.h"
#include "units/ratio_value_converter.h"

namespace sumlet {
namespace {

// Share phrases take a percentage on the left, while ratio phrases take two numbers and give a
// percentage.
const std::vector<std::string> kShareOps = {"of", "on", "off", "pofw", "ponw", "poffw"};
const std::vector<std::string> kRatioOps = {"aspof", "aspon", "aspoff"};
constexpr std::string_view kMax = "79228162514264337593543950335";  // 2^96 - 1

// The text must parse; the result is dereferenced unchecked.
Value number(std::string_view text) { return Value().with_number(*Decimal::parse(text)); }
Value measure(std::string_view text, std::string_view unit) { return number(text).with_unit(unit); }
Value percent(std::string_view text) { return measure(text, "%"); }

// "none" for no result, "?" for an error, else the number as its scale writes
// it and the unit after a space.
std::string shown(const std::optional<Value>& value) {
  if (!value) return "none";
  if (value->has_error()) return "?";
  std::optional<Decimal> n = value->number();
  std::string out = n ? n->to_string() : "no number";
  if (const std::string* unit = value->text(AttrKey::unit)) out += " " + *unit;
  return out;
}

// The keys set on a value, in a fixed order, so that two values' attribute sets compare as
// vectors.
std::vector<AttrKey> keys_of(const Value& value) {
  std::vector<AttrKey> keys;
  for (AttrKey key : {AttrKey::number, AttrKey::unit, AttrKey::op, AttrKey::func, AttrKey::priority, AttrKey::scale,
                      AttrKey::repr, AttrKey::error}) {
    if (value.get(key) != nullptr) keys.push_back(key);
  }
  return keys;
}

struct Case {
  Value left;
  std::string op;
  Value right;
  std::string expected;
};

class PercentTest : public ::testing::Test {
 protected:
  // Calls the operation directly, without the stage, through the shared context.
  std::optional<Value> evaluate(std::string_view op, const Value& left, const Value& right) const {
    return op_->evaluate_op(op, left, right, context_);
  }

  void expect_all(const std::vector<Case>& cases) const {
    for (const Case& c : cases) {
      EXPECT_EQ(shown(evaluate(c.op, c.left, c.right)), c.expected)
          << shown(c.left) << " " << c.op << " " << shown(c.right);
    }
  }

  // Shared with the operation, so tests can give it converters afterwards.
  std::shared_ptr<UnitConverter> converter_ = std::make_shared<UnitConverter>();
  std::shared_ptr<const PercentBinaryOp> op_ = std::make_shared<const PercentBinaryOp>(converter_);
  // An evaluator list with no evaluators, needed only to build the context.
  ListEval nested_{std::vector<std::unique_ptr<Evaluator>>{}};
  DataContext data_;
  EvalContext context_{nested_, data_};
};

TEST_F(PercentTest, PhrasesComputeWithTheScalesTheirFormulasGive) {
  // For example, 20% "pofw" 10 gives 50, since 10 is 20% of 50, and "ponw" 60 gives 50, since 60
  // is 50 plus 20%. "aspof" 10, 50 gives 20%. A unit on the right is kept, as in 10.0 kg. A
  // percent unit on the left of a ratio is ignored, so 20% "aspof" 50 gives 40%.
  expect_all({
      {percent("20"), "of", number("50"), "10.0"},
      {percent("20"), "on", number("50"), "60.0"},
      {percent("20"), "off", number("50"), "40.0"},
      {percent("20"), "pofw", number("10"), "50"},
      {percent("20"), "ponw", number("60"), "50"},
      {percent("20"), "poffw", number("40"), "50"},
      {number("10"), "aspof", number("50"), "20.0 %"},
      {number("60"), "aspon", number("50"), "20.0 %"},
      {number("40"), "aspoff", number("50"), "20.0 %"},
      {number("50"), "aspof", number("200"), "25.00 %"},
      {percent("12.5"), "of", number("80"), "10.000"},
      {percent("150"), "off", number("20"), "-10.0"},
      {percent("-20"), "on", number("50"), "40.0"},
      {percent("20"), "of", measure("50", "kg"), "10.0 kg"},
      {percent("25"), "pofw", measure("5", "kg"), "20 kg"},
      {percent("20"), "aspof", number("50"), "40.0 %"},
  });
}

TEST_F(PercentTest, PhrasesThatDoNotApplyGiveNoResult) {
  // A share phrase needs a percentage on the left and no percentage on the right. A plain number
  // or a measure on the left gives no result.
  for (const std::string& op : kShareOps) {
    expect_all({
        {number("20"), op, number("50"), "none"},
        {measure("20", "kg"), op, number("50"), "none"},
        {number("20"), op, percent("50"), "none"},
    });
  }
  std::vector<std::string> all_ops = kShareOps;
  all_ops.insert(all_ops.end(), kRatioOps.begin(), kRatioOps.end());
  // A value with a unit but no number gives no result on either side, for every phrase.
  for (const std::string& op : all_ops) {
    expect_all({
        {Value().with_unit("%"), op, number("50"), "none"},
        {percent("20"), op, Value().with_unit("kg"), "none"},
    });
  }
  // Names match exactly, so other operators, an empty name and "OF" give no result.
  for (std::string op : {"+", "*", "in", "", "OF"}) expect_all({{percent("20"), op, number("50"), "none"}});
}

TEST_F(PercentTest, DivisionByZeroAndOverflowAreErrors) {
  // The percentage makes a divisor zero: 0% for "pofw", 100% for "poffw" and -100% for "ponw". A
  // zero right side does the same for the ratio phrases, even written "0.00". The other cases
  // overflow with operands at the largest value.
  expect_all({
      {percent("0"), "pofw", number("5"), "?"},
      {percent("100"), "poffw", number("5"), "?"},
      {percent("-100"), "ponw", number("5"), "?"},
      {number("5"), "aspof", number("0"), "?"},
      {number("0"), "aspof", number("0"), "?"},
      {number("5"), "aspon", number("0"), "?"},
      {number("5"), "aspoff", number("0.00"), "?"},
      {percent(kMax), "of", number(kMax), "?"},
      {percent("100"), "on", number(kMax), "?"},
      {percent("-100"), "off", number(kMax), "?"},
      {percent("1"), "pofw", number(kMax), "?"},
      {percent("50"), "ponw", number(kMax), "?"},
      {percent("50"), "poffw", number(kMax), "?"},
      {number(kMax), "aspof", number("0.01"), "?"},
  });
}

TEST_F(PercentTest, ShareResultsKeepTheRightOperandsAttributes) {
  // The right side carries a scale and a representation, and the left side carries its own scale.
  Value right = measure("50", "kg").with_scale("million");
  right.set(AttrKey::repr, InternedText("hex"));
  for (const std::string& op : kShareOps) {
    std::optional<Value> result = evaluate(op, percent("20").with_scale("thousand"), right);
    ASSERT_TRUE(result && result->number()) << op;
    // Each share result has exactly the right side's attributes, with its scale and unit; the left
    // side's scale is dropped.
    EXPECT_EQ(keys_of(*result), keys_of(right)) << op;
    EXPECT_EQ(*result->text(AttrKey::scale), "million") << op;
    EXPECT_EQ(*result->text(AttrKey::unit), "kg") << op;
  }
}

TEST_F(PercentTest, RatioResultsHoldOnlyTheNumberAndThePercentUnit) {
  Value left = measure("10", "kg").with_scale("thousand");
  left.set(AttrKey::repr, InternedText("hex"));
  Value right = measure("50", "kg").with_scale("million");
  for (const std::string& op : kRatioOps) {
    std::optional<Value> result = evaluate(op, left, right);
    ASSERT_TRUE(result) << op;
    // The scales and the representation of both sides are dropped.
    EXPECT_EQ(keys_of(*result), (std::vector<AttrKey>{AttrKey::number, AttrKey::unit})) << op;
    EXPECT_EQ(*result->text(AttrKey::unit), "%") << op;
  }
}

TEST_F(PercentTest, RatioPhrasesBringTheRightOperandIntoTheLeftUnit) {
  auto ratios = std::make_shared<RatioValueConverter>();
  // With these ratios, 2 m becomes 200 cm, so 50 cm "aspof" 2 m is 50 of 200, or 25%, and "aspon"
  // gives -75%. A plain number on the right is taken in the left unit, while a plain left side
  // leaves the right unconverted: 50 of 2 gives 2500%. The zero yard ratio makes the last case an
  // error.
  ratios->set_ratio("cm", "m", *Decimal::parse("0.01"));
  ratios->set_ratio("yd", "cm", Decimal());  // a broken ratio: converting into yards fails
  converter_->add_converter(ratios);
  expect_all({
      {measure("50", "cm"), "aspof", measure("2", "m"), "25.00 %"},
      {measure("2", "m"), "aspof", measure("50", "cm"), "400 %"},
      {measure("50", "cm"), "aspon", measure("2", "m"), "-75.00 %"},
      {measure("150", "cm"), "aspoff", measure("2", "m"), "25.00 %"},
      {measure("50", "cm"), "aspof", number("200"), "25.00 %"},
      {number("50"), "aspof", measure("2", "m"), "2500 %"},
      {measure("50", "kg"), "aspof", measure("200", "m"), "?"},  // kinds that do not match never compare
      {measure("5", "yd"), "aspof", measure("2", "cm"), "?"},
  });
}

// Each value becomes an element with empty attribute text.
ElementList line(std::vector<Value> values) {
  ElementList list;
  for (Value& value : values) list.elements.push_back(Element{std::move(value), AttrText{}});
  return list;
}

TEST_F(PercentTest, StageReducesEveryPhraseToItsValue) {
  PercentEval stage(op_);
  EXPECT_EQ(stage.type_name(), "PercentEval");
  for (const std::string& op : kShareOps) {
    std::optional<ElementList> result =
        run_stage(stage, line({percent("20"), Value().with_op(op), number("50")}), context_);
    ASSERT_TRUE(result && result->size() == 1) << op;
    // Reducing a phrase in the stage gives the same value as calling the operation directly.
    EXPECT_EQ(shown(result->elements[0].value), shown(evaluate(op, percent("20"), number("50")))) << op;
  }
  for (const std::string& op : kRatioOps) {
    std::optional<ElementList> result =
        run_stage(stage, line({number("10"), Value().with_op(op), number("50")}), context_);
    ASSERT_TRUE(result && result->size() == 1) << op;
    EXPECT_EQ(shown(result->elements[0].value), shown(evaluate(op, number("10"), number("50")))) << op;
  }
}

TEST_F(PercentTest, StageLeavesOtherTriplesAndShowsFailures) {
  PercentEval stage(op_);
  // No result when the left side is not a percentage or the operator is not a percent phrase.
  EXPECT_FALSE(run_stage(stage, line({number("20"), Value().with_op("of"), number("50")}), context_));
  EXPECT_FALSE(run_stage(stage, line({percent("20"), Value().with_op("+"), number("50")}), context_));

  // A failed phrase is still reduced, to one element holding an error.
  std::optional<ElementList> failed =
      run_stage(stage, line({number("0"), Value().with_op("aspof"), number("0")}), context_);
  ASSERT_TRUE(failed && failed->size() == 1);
  EXPECT_TRUE(failed->elements[0].value.has_error());

  // With two phrases in a row, one run reduces only the leftmost: 10% of 50 becomes 5.0, and "on
  // 30" stays, leaving three elements.
  std::optional<ElementList> leftmost = run_stage(
      stage, line({percent("10"), Value().with_op("of"), number("50"), Value().with_op("on"), number("30")}), context_);
  ASSERT_TRUE(leftmost && leftmost->size() == 3);
  EXPECT_EQ(shown(leftmost->elements[0].value), "5.0");
}

}  // namespace
}  // namespace sumlet
