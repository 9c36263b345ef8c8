// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_engine.h"
#include "pipeline/stages/parentheses_evaluator.h"
#include "pipeline/stages/split_op_evaluator.h"
#include "support/element_pieces.h"
#include "support/stage_run.h"

namespace sumlet {
namespace {

// Tests two stages that shape a line before arithmetic. ParenthesesEvaluator evaluates a balanced
// group through the nested evaluator and puts one element in its place. SplitOpEvaluator cuts a
// list at one operator and hands each side to the nested evaluator. words() builds element lists
// directly from space-separated text, so each case controls exactly which elements exist. pieces()
// compares results as source text, printed value and offset. In operators(), a lower priority
// binds more loosely, so it is split first.
const CalcEngine& calc() {
  static const std::unique_ptr<CalcEngine> instance = CalcEngine::with_config({});
  return *instance;
}

// One element per space-separated word: numbers, the operators below (with
// "^" named "exp"), and any other word as a unit. Each carries its mark.
ElementList words(std::string_view line) {
  // "^" is stored under the operator name "exp" so that it matches the name registered in
  // operators().
  static const std::set<std::string_view> kOps = {"+", "-", "*", "/", "^", "mod", "of", "in", "(", ")"};
  ElementList list;
  for (std::size_t start = 0; start < line.size();) {
    // find returns npos after the last space, and min clamps that to the line's end. Adding 1 to
    // end then ends the loop. Words are expected to be separated by single spaces.
    std::size_t end = std::min(line.find(' ', start), line.size());
    std::string_view word = line.substr(start, end - start);
    Substr range{line, start, end - start};
    if (auto number = Decimal::parse(word)) {
      list.elements.push_back(Element::with_decimal_in_substr(*number, range));
    } else if (kOps.contains(word)) {
      Value value = Value().with_op(word == "^" ? "exp" : std::string(word));
      list.elements.push_back(Element{std::move(value), AttrText::with_substr_of_kind(range, AttrKind::Op)});
    } else {
      // Any word that is neither a number nor a listed operator becomes a unit element.
      list.elements.push_back(
          Element{Value().with_unit(std::string(word)), AttrText::with_substr_of_kind(range, AttrKind::Unit)});
    }
    start = end + 1;
  }
  return list;
}

std::optional<ElementList> parenthesise(std::string_view line, const Evaluator& nested) {
  // The engine's data context is copied for each run, and the caller chooses the nested evaluator.
  DataContext data = calc().data();
  return run_stage(ParenthesesEvaluator(), words(line), {nested, data});
}

TEST(ParenthesesEvaluator, GroupsBecomeTheirValueOverTheWholeGroup) {
  struct Case {
    std::string_view line;
    std::vector<Piece> result;
  };
  // Offsets count characters in the line: in "( 2 + 3 ) * 4", "*" sits at 10. An empty group "( )"
  // becomes one element with no printed value. In "( ( 2 )" only the inner balanced pair is taken.
  const Case cases[] = {
      {"( 2 + 3 )", {{"( 2 + 3 )", "5", 0}}},
      {"( 2 + 3 ) * 4", {{"( 2 + 3 )", "5", 0}, {"*", "op *", 10}, {"4", "4", 12}}},
      {"2 * ( 3 + ( 4 - 1 ) )", {{"2", "2", 0}, {"*", "op *", 2}, {"( 3 + ( 4 - 1 ) )", "6", 4}}},
      {"( 1 ) + ( 2 )", {{"( 1 )", "1", 0}, {"+", "op +", 6}, {"( 2 )", "2", 8}}},
      {"( )", {{"( )", "", 0}}},
      {"1 ( ) 2", {{"1", "1", 0}, {"( )", "", 2}, {"2", "2", 6}}},
      // Only the balanced group is taken; the stray "(" stays an operator.
      {"( ( 2 )", {{"(", "op (", 0}, {"( 2 )", "2", 2}}},
  };
  for (const Case& c : cases) {
    auto result = parenthesise(c.line, calc().eval_list());
    ASSERT_TRUE(result) << c.line;
    EXPECT_EQ(pieces(*result), c.result) << c.line;
  }
}

TEST(ParenthesesEvaluator, TheGroupKeepsEveryMarkInside) {
  // The single element that replaces the group keeps the Op and Number marks of all five inner
  // words at their original offsets.
  auto result = parenthesise("( 2 + 3 )", calc().eval_list());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 1U);
  EXPECT_EQ(result->elements[0].attr_text.attrs, (AttrMarks{{0, 1, AttrKind::Op},
                                                            {2, 1, AttrKind::Number},
                                                            {4, 1, AttrKind::Op},
                                                            {6, 1, AttrKind::Number},
                                                            {8, 1, AttrKind::Op}}));
}

TEST(ParenthesesEvaluator, AnInsideThatStaysApartAbsorbsTheParentheses) {
  // An empty ListEval leaves the inside uncombined. The parentheses then join the first and last
  // inner elements ("( 2", "3 )"), and a lone element takes both.
  ListEval unchanged({});
  struct Case {
    std::string_view line;
    std::vector<Piece> result;
  };
  const Case cases[] = {
      {"( 2 3 )", {{"( 2", "2", 0}, {"3 )", "3", 4}}},
      {"( 7 )", {{"( 7 )", "7", 0}}},
      {"( 2 3 ) ( 4 5 6 )", {{"( 2", "2", 0}, {"3 )", "3", 4}, {"( 4", "4", 8}, {"5", "5", 12}, {"6 )", "6", 14}}},
  };
  for (const Case& c : cases) {
    auto result = parenthesise(c.line, unchanged);
    ASSERT_TRUE(result) << c.line;
    EXPECT_EQ(pieces(*result), c.result) << c.line;
  }
}

TEST(ParenthesesEvaluator, WithoutABalancedGroupNothingChanges) {
  // Any line without a matched "(" … ")" pair gives an empty optional, meaning no change.
  for (std::string_view line : {"2 + 3", "( 2 + 3", ") 2 (", "2 + 3 )"}) {
    EXPECT_FALSE(parenthesise(line, calc().eval_list())) << line;
  }
}

// Records the text of every part it is asked to evaluate and returns it unchanged.
class RecordingEvaluator final : public Evaluator {
 public:
  explicit RecordingEvaluator(bool answers = true) : answers_(answers) {}
  // Records the text of the whole list it receives. The constructor flag sets whether it reports a
  // change.
  bool evaluate(ElementList& list, const EvalContext&) const override {
    auto text = list.attr_text_in_range(0, list.size());
    parts.emplace_back(text ? text->substr.str() : "");
    return answers_;
  }
  std::string_view type_name() const override { return "RecordingEvaluator"; }

  mutable std::vector<std::string> parts;

 private:
  bool answers_;
};

// "(", ")" and "in" are registered without a priority, so the split stage never cuts at them ("3
// in cm" is not split).
std::shared_ptr<OpManager> operators() {
  auto ops = std::make_shared<OpManager>();
  for (auto [name, priority] : {std::pair{"of", 1}, std::pair{"+", 10}, std::pair{"-", 10}, std::pair{"*", 20},
                                std::pair{"/", 20}, std::pair{"mod", 30}, std::pair{"exp", 40}}) {
    ops->add_op(name, priority, {});
  }
  for (const char* name : {"(", ")", "in"}) ops->add_op(name, std::nullopt, {});
  return ops;
}

TEST(SplitOpEvaluator, SplitsAtTheLoosestRightmostOperator) {
  struct Case {
    std::string_view line;
    std::vector<std::string> parts;  // left, then right; none: no split
  };
  // Among equal priorities the rightmost operator is taken ("10 - 2 - 3" leaves "10 - 2" on the
  // left), and the same holds for "^". In "5 - - 3" the second "-" is a sign, so the cut falls at
  // the first. An empty parts list means the nested evaluator is never called and the stage
  // returns nothing.
  const Case cases[] = {
      {"1 + 2 * 3", {"1", "2 * 3"}},
      {"1 * 2 + 3", {"1 * 2", "3"}},
      {"10 - 2 - 3", {"10 - 2", "3"}},
      {"100 / 10 / 2", {"100 / 10", "2"}},
      {"2 ^ 3 ^ 2", {"2 ^ 3", "2"}},
      {"2 * 3 mod 4", {"2", "3 mod 4"}},
      {"5 of 100 + 20", {"5", "100 + 20"}},
      {"5 m + 3 m in cm", {"5 m", "3 m in cm"}},
      // A sign after an operator or at the start is no split point.
      {"5 * - 3", {"5", "- 3"}},
      {"5 - - 3", {"5", "- 3"}},
      {"- 3 + 2", {"- 3", "2"}},
      {"- 3", {}},
      {"3 +", {}},
      {"3 in cm", {}},
      {"( 3 )", {}},
      {"5", {}},
  };
  SplitOpEvaluator split(operators());
  for (const Case& c : cases) {
    // A new recorder and context for each case, so parts holds only this line's two sides.
    RecordingEvaluator nested;
    DataContext data;
    ElementList list = words(c.line);
    auto result = run_stage(split, list, {nested, data});
    EXPECT_EQ(nested.parts, c.parts) << c.line;
    if (c.parts.empty()) {
      EXPECT_FALSE(result) << c.line;
    } else {
      ASSERT_TRUE(result) << c.line;
      EXPECT_EQ(pieces(*result), pieces(list)) << c.line;
    }
  }
}

TEST(SplitOpEvaluator, APartLeftAsItWasStaysInItsPlace) {
  // Both sides report no change, yet the stage still returns a result equal to the input.
  RecordingEvaluator silent(false);
  DataContext data;
  auto result = run_stage(SplitOpEvaluator(operators()), words("1 + 2"), {silent, data});
  ASSERT_TRUE(result);
  EXPECT_EQ(pieces(*result), pieces(words("1 + 2")));
}

TEST(SplitOpEvaluator, SeesOperatorsRegisteredAfterConstruction) {
  // The stage shares the OpManager pointer and reads it at run time, so "mod" added after
  // construction becomes a split point.
  auto ops = std::make_shared<OpManager>();
  SplitOpEvaluator split(ops);
  RecordingEvaluator nested;
  DataContext data;
  EXPECT_FALSE(run_stage(split, words("7 mod 2"), {nested, data}));
  ops->add_op("mod", 30, {});
  EXPECT_TRUE(run_stage(split, words("7 mod 2"), {nested, data}));
  EXPECT_EQ(nested.parts, (std::vector<std::string>{"7", "2"}));
}

}  // namespace
}  // namespace sumlet
