// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/calc_engine.h"
#include "pipeline/recognition/combiner.h"
#include "pipeline/recognition/str_infuser.h"
#include "pipeline/stages/first_value.h"
#include "pipeline/stages/signed_number_eval.h"
#include "pipeline/stages/token_eval.h"
#include "support/element_pieces.h"
#include "support/stage_run.h"

namespace sumlet {
namespace {

Decimal dec(std::string_view text) { return Decimal::parse(text).value(); }

// A valued element over [start, start + len) carrying one mark of its kind, or
// a text element (no value, no mark).
struct Token {
  std::size_t start;
  std::size_t len;
  std::string what;  // a number, "op NAME", or "" for text
};

// Builds the input list in token order. A text token becomes an element with neither value nor
// mark, an op token gets the name after its first three characters, and a number token becomes a
// decimal element with a Number mark.
ElementList over(std::string_view line, const std::vector<Token>& tokens) {
  ElementList list;
  for (const Token& s : tokens) {
    Substr range{line, s.start, s.len};
    if (s.what.empty()) {
      list.elements.push_back(Element::with_substr(range));
    } else if (s.what.starts_with("op ")) {
      list.elements.push_back(
          Element{Value().with_op(s.what.substr(3)), AttrText::with_substr_of_kind(range, AttrKind::Op)});
    } else {
      list.elements.push_back(Element::with_decimal_in_substr(dec(s.what), range));
    }
  }
  return list;
}

// Flattens every element's marks in list order; the stages below must pass these through
// unchanged.
std::vector<AttrRange> marks(const ElementList& list) {
  std::vector<AttrRange> out;
  for (const Element& e : list.elements) out.insert(out.end(), e.attr_text.attrs.begin(), e.attr_text.attrs.end());
  return out;
}

// Runs a stage with an empty evaluation list and fresh data, so no variables are visible to it.
std::optional<ElementList> run(const Evaluator& stage, const ElementList& list) {
  ListEval none({});
  DataContext data;
  return run_stage(stage, list, {none, data});
}

// The recognised tokens of kLine are 5 at 2, + at 6 and 7 at 8; kMarks are exactly their marks.
constexpr std::string_view kLine = "a 5 b + 7 c";
const std::vector<Token> kTokens = {{2, 1, "5"}, {6, 1, "op +"}, {8, 1, "7"}};
const std::vector<AttrRange> kMarks = {{2, 1, AttrKind::Number}, {6, 1, AttrKind::Op}, {8, 1, AttrKind::Number}};

// Each text element is folded into the valued element after it, and text after the last valued
// element joins that one. In kLine, "a " joins 5 from 0, " b " joins + from 3, and " 7 c" runs
// from 7 to the end. Overlapping ranges are kept as given, and Piece reads (text, value, start).
TEST(StrInfuser, TextJoinsTheNextValuedElementAndTrailingTextTheLast) {
  struct Case {
    std::string_view line;
    std::vector<Token> input;
    std::vector<Piece> output;
  };
  const Case cases[] = {
      // Nothing recognised: one text element over the whole line.
      {kLine, {{0, kLine.size(), ""}}, {{std::string(kLine), "", 0}}},
      {kLine,
       {{0, 2, ""}, {2, 1, "5"}, {3, 3, ""}, {6, 1, "op +"}, {7, 1, ""}, {8, 1, "7"}, {9, 2, ""}},
       {{"a 5", "5", 0}, {" b +", "op +", 3}, {" 7 c", "7", 7}}},
      // The gaps between tokens are text as well.
      {kLine, kTokens, {{"a 5", "5", 0}, {" b +", "op +", 3}, {" 7 c", "7", 7}}},
      {"5+7", {{0, 1, "5"}, {1, 1, "op +"}, {2, 1, "7"}}, {{"5", "5", 0}, {"+", "op +", 1}, {"7", "7", 2}}},
      // An element starting inside the previous one has no gap before it.
      {"abcdefg", {{0, 3, "1"}, {2, 3, "2"}}, {{"abc", "1", 0}, {"cdefg", "2", 2}}},
      // A valued element of length 0 takes the text before it as its range.
      {"ab 5", {{0, 2, ""}, {2, 0, "op x"}, {2, 1, ""}, {3, 1, "5"}}, {{"ab", "op x", 0}, {" 5", "5", 2}}},
      {"ab 5", {{2, 0, "op x"}, {3, 1, "5"}}, {{"ab", "op x", 0}, {" 5", "5", 2}}},
      {"5 c", {{0, 1, "5"}, {1, 2, ""}}, {{"5 c", "5", 0}}},
  };
  StrInfuser infuser;
  for (const Case& c : cases) {
    ElementList input = over(c.line, c.input);
    auto result = run(infuser, input);
    ASSERT_TRUE(result) << c.line;
    EXPECT_EQ(pieces(*result), c.output) << c.line;
    EXPECT_EQ(marks(*result), marks(input)) << c.line;
  }
  // An empty list gets no answer.
  EXPECT_FALSE(run(infuser, ElementList{}));
}

// The ranges must tile the line from 0 to its end with no gap or overlap, and every element must
// hold a value.
TEST(StrInfuser, CoversTheLineAndKeepsEveryMark) {
  auto infused = run(StrInfuser(), over(kLine, kTokens));
  ASSERT_TRUE(infused);
  std::size_t end = 0;
  for (const Element& e : infused->elements) {
    EXPECT_EQ(e.attr_text.substr.start, end);
    EXPECT_FALSE(e.value.empty());
    end = e.attr_text.substr.end();
  }
  EXPECT_EQ(end, kLine.size());
  EXPECT_EQ(marks(*infused), kMarks);
}

// Everything from the first element's start to the last element's end becomes one element with the
// first element's value, even when that element is valueless text. The marks are kept unchanged.
TEST(FirstValue, OneElementOverTheWholeListWithTheFirstValue) {
  struct Case {
    std::vector<Token> input;
    Piece output;
  };
  const Case cases[] = {
      {kTokens, {"5 b + 7", "5", 2}},
      {{{0, 2, ""}, {2, 1, "5"}, {6, 1, "op +"}}, {"a 5 b +", "", 0}},
      {{{6, 1, "op +"}, {8, 1, "7"}}, {"+ 7", "op +", 6}},
  };
  for (const Case& c : cases) {
    ElementList input = over(kLine, c.input);
    auto result = run(FirstValue(), input);
    ASSERT_TRUE(result);
    EXPECT_EQ(pieces(*result), std::vector<Piece>{c.output});
    EXPECT_EQ(marks(*result), marks(input));
  }
  EXPECT_FALSE(run(FirstValue(), ElementList{}));
}

// A + or - directly before a number merges with it into one number over both ranges, negated for
// -. Only the sign next to the number joins, so in - - 5 the first sign stays, and an earlier
// number does not block the merge. A trailing sign, a sign other than + or -, or two bare numbers
// make the stage answer nothing.
TEST(SignedNumberEval, ASignBeforeANumberJoinsIt) {
  struct Case {
    std::string_view line;
    std::vector<Token> input;
    std::vector<Piece> output;  // empty: the stage answers nothing
  };
  const Case cases[] = {
      {"- 5", {{0, 1, "op -"}, {2, 1, "5"}}, {{"- 5", "-5", 0}}},
      {"+ 7", {{0, 1, "op +"}, {2, 1, "7"}}, {{"+ 7", "7", 0}}},
      {"2 * - 3",
       {{0, 1, "2"}, {2, 1, "op *"}, {4, 1, "op -"}, {6, 1, "3"}},
       {{"2", "2", 0}, {"*", "op *", 2}, {"- 3", "-3", 4}}},
      {"- 5 * - 3",
       {{0, 1, "op -"}, {2, 1, "5"}, {4, 1, "op *"}, {6, 1, "op -"}, {8, 1, "3"}},
       {{"- 5", "-5", 0}, {"*", "op *", 4}, {"- 3", "-3", 6}}},
      {"- - 5", {{0, 1, "op -"}, {2, 1, "op -"}, {4, 1, "5"}}, {{"-", "op -", 0}, {"- 5", "-5", 2}}},
      // What stands before the sign does not matter.
      {"5 - 3", {{0, 1, "5"}, {2, 1, "op -"}, {4, 1, "3"}}, {{"5", "5", 0}, {"- 3", "-3", 2}}},
      {"5 -", {{0, 1, "5"}, {2, 1, "op -"}}, {}},
      {"* 5", {{0, 1, "op *"}, {2, 1, "5"}}, {}},
      {"5 3", {{0, 1, "5"}, {2, 1, "3"}}, {}},
  };
  SignedNumberEval stage;
  for (const Case& c : cases) {
    ElementList input = over(c.line, c.input);
    auto result = run(stage, input);
    if (c.output.empty()) {
      EXPECT_FALSE(result) << c.line;
      continue;
    }
    ASSERT_TRUE(result) << c.line;
    EXPECT_EQ(pieces(*result), c.output) << c.line;
    EXPECT_EQ(marks(*result), marks(input)) << c.line;
  }
}

// The sign changes only the number; the unit m and repr 3 of the original value stay.
TEST(SignedNumberEval, TheNumberKeepsItsOtherAttributes) {
  constexpr std::string_view line = "- 5 m";
  Value measure = Value().with_number(dec("5")).with_unit("m");
  measure.set(AttrKey::repr, std::int64_t{3});
  ElementList input{{Element{Value().with_op("-"), AttrText::with_substr_of_kind({line, 0, 1}, AttrKind::Op)},
                     Element{measure, AttrText::with_substr_of_kind({line, 2, 3}, AttrKind::Number)}}};
  auto result = run(SignedNumberEval(), input);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 1U);
  const Value& value = result->elements[0].value;
  EXPECT_EQ(value.number(), dec("-5"));
  ASSERT_TRUE(value.text(AttrKey::unit));
  EXPECT_EQ(*value.text(AttrKey::unit), "m");
  EXPECT_EQ(value.integer(AttrKey::repr), 3);
}

// Each call runs TokenEval on one line's single element at a given evaluation level. The stage
// must answer nothing, so only its effect on the shared data (prev, sum, block_lines) is checked.
class TokenEvalTest : public testing::Test {
 protected:
  // One line's value as the stage sees it at the given level.
  void line(Value value, std::int64_t level = 1, std::string_view text = "x") {
    data.set_eval_level(level);
    ElementList list{{Element{std::move(value), AttrText{{}, Substr::whole(text)}}}};
    EXPECT_FALSE(run_stage(stage, list, {none, data}));
  }
  std::string var(std::string_view name) const { return data.get_variable(name).debug_string(); }
  static Value num(const char* text) { return Value().with_number(dec(text)); }

  TokenEval stage{std::make_shared<const DecimalBinaryOp>(std::make_shared<const UnitConverter>())};
  ListEval none{{}};
  DataContext data;
};

// Lines at level 1 set prev and add to sum: 2 then 3 gives prev 3 and sum 5. A level 2 line
// changes neither, while a level 0 line still adds, so sum becomes 6.
TEST_F(TokenEvalTest, RecordsPrevAndSumOfWholeLines) {
  line(num("2"));
  line(num("3"));
  EXPECT_EQ(var("prev"), num("3").debug_string());
  EXPECT_EQ(var("sum"), num("5").debug_string());
  line(num("100"), 2);  // a nested part of a line counts for nothing
  EXPECT_EQ(var("prev"), num("3").debug_string());
  EXPECT_EQ(var("sum"), num("5").debug_string());
  line(num("1"), 0);
  EXPECT_EQ(var("sum"), num("6").debug_string());
}

// The largest decimal plus 1 overflows, so sum is emptied while prev still takes the new line's 1.
// The next line then starts the total afresh at 4.
TEST_F(TokenEvalTest, AFailedAdditionStartsANewTotal) {
  line(num("79228162514264337593543950335"));
  line(num("1"));  // overflows
  EXPECT_EQ(var("prev"), num("1").debug_string());
  EXPECT_TRUE(data.get_variable("sum").empty());
  line(num("4"));
  EXPECT_EQ(var("sum"), num("4").debug_string());
}

// A heading or note shows no value, so it must not touch the total above it
// (it used to empty it, and the next "sum" restarted); a blank line ends the block.
TEST_F(TokenEvalTest, LinesWithoutValueKeepTheTotalAndBlankLinesEndIt) {
  line(num("2"));
  line(num("3"));
  line(Value(), 1, "Trip to Lisbon");
  EXPECT_EQ(var("prev"), num("3").debug_string());
  EXPECT_EQ(var("sum"), num("5").debug_string());
  EXPECT_EQ(data.block_lines(), 2);
  // A line of only spaces counts as blank: sum is emptied and block_lines drops from 2 to 0, while
  // prev keeps 3.
  line(Value(), 1, "  ");
  EXPECT_EQ(var("prev"), num("3").debug_string());
  EXPECT_TRUE(data.get_variable("sum").empty());
  EXPECT_EQ(data.block_lines(), 0);
  line(num("4"));
  EXPECT_EQ(var("sum"), num("4").debug_string());
  EXPECT_EQ(data.block_lines(), 1);
}

// With no element, nothing is recorded and no variable is created.
TEST_F(TokenEvalTest, EmptyListRecordsNothing) {
  data.set_eval_level(1);
  EXPECT_FALSE(run_stage(stage, ElementList{}, {none, data}));
  EXPECT_TRUE(data.all_variables().empty());
}

std::vector<std::string> type_names(const ListEval& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list.stage(i).type_name());
  return out;
}

// Each evaluation stage runs alone on a one-element list holding only a plain number, at level 2
// with a trace attached. The places include an empty range at 0, and the numbers include zero, a
// negative and the largest decimal. Each stage must answer nothing, leave the value and range as
// they were, read and write no variable, and leave no hint.
TEST(Pipeline, EveryStageLeavesALonePlainNumberWithinALineAsItIs) {
  // What lets the evaluation list pass such a part over without running its stages.
  const std::unique_ptr<CalcEngine> calc = CalcEngine::with_config({});
  const std::string line = "(2 + 12.50) * -7";
  const Substr places[] = {{line, 5, 5}, {line, 1, 1}, {line, 0, 0}};
  for (std::string_view number : {"12.50", "0", "-7", "79228162514264337593543950335"}) {
    for (const Substr& place : places) {
      const Element part{Value().with_number(Decimal::parse(number).value()),
                         AttrText::with_substr_of_kind(place, AttrKind::Number)};
      for (std::size_t i = 0; i < calc->eval_list().size(); ++i) {
        const Evaluator& stage = calc->eval_list().stage(i);
        SCOPED_TRACE(std::string(stage.type_name()) + " on " + std::string(number));
        DataContext data;
        data.set_eval_level(2);
        LineTrace trace;
        data.set_trace(&trace);
        ElementList list{{part}};
        EXPECT_FALSE(stage.evaluate(list, {calc->eval_list(), data}));
        ASSERT_EQ(list.size(), 1U);
        // identical rather than == catches a change of scale as well, such as 12.50 becoming 12.5.
        EXPECT_TRUE(list.elements.front().value.identical(part.value));
        EXPECT_EQ(list.elements.front().attr_text.substr.start, place.start);
        EXPECT_EQ(list.elements.front().attr_text.substr.len, place.len);
        EXPECT_TRUE(trace.reads.empty() && trace.writes.empty() && trace.line_reads.empty());
        EXPECT_EQ(data.take_hint().reason, LineHint::Reason::None);
      }
    }
  }
}

// Both lists have a fixed order. DecimalUnitEvaluator and DecimalConverterEval each appear twice,
// giving 23 evaluation stages, and the first parse stage must be a Combiner whose size is 20.
TEST(Pipeline, StageListsInTheirFixedOrder) {
  const std::unique_ptr<CalcEngine> calc = CalcEngine::with_config({});
  EXPECT_EQ(type_names(calc->parse_list()),
            (std::vector<std::string>{"Combiner", "NoteMarks", "UnitQuestion", "ProseWords", "StrInfuser"}));
  EXPECT_EQ(type_names(calc->eval_list()), (std::vector<std::string>{"FuncCallEvaluator",
                                                                     "ParenthesesEvaluator",
                                                                     "DecimalUnitEvaluator",
                                                                     "UnitQuotientEvaluator",
                                                                     "FactorialEvaluator",
                                                                     "SpelledCallEval",
                                                                     "IsEval",
                                                                     "PercentChangeEval",
                                                                     "TrailingFormEval",
                                                                     "SplitOpEvaluator",
                                                                     "ScaleEvaluator",
                                                                     "DecUnitSequenceEval",
                                                                     "DecimalUnitEvaluator",
                                                                     "DecimalBinaryOpEvaluator",
                                                                     "DateEval",
                                                                     "PercentEval",
                                                                     "SignedNumberEval",
                                                                     "ReprConverterEval",
                                                                     "DecimalConverterEval",
                                                                     "FuncEvaluator",
                                                                     "DecimalConverterEval",
                                                                     "FirstValue",
                                                                     "TokenEval"}));
  // dynamic_cast yields nullptr when the first stage is not a Combiner, and the ASSERT stops the
  // test before size is read.
  const auto* combiner = dynamic_cast<const Combiner*>(&calc->parse_list().stage(0));
  ASSERT_NE(combiner, nullptr);
  EXPECT_EQ(combiner->size(), 20U);
}

}  // namespace
}  // namespace sumlet
