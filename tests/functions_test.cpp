// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "matcher/func_expression_matcher.h"
#include "pipeline/extractors/func_extractor.h"
#include "pipeline/list_eval.h"
#include "pipeline/stages/func_evaluator.h"
#include "registries/builtin_functions.h"
#include "registries/func_manager.h"
#include "support/stage_run.h"
#include "vocabulary/builtin_vocabulary.h"
#include "word_elements.h"

namespace sumlet {
namespace {

using namespace word_elements;

// Tests the built-in mathematical functions and the pieces that bring them into a line.
// FuncManager registers names and spellings, and FuncExtractor marks function names in text.
// FuncExpressionMatcher pairs a name with the number right after it, and FuncEvaluator replaces
// that pair by the result. Func::evaluate has three outcomes that the tests tell apart: a value,
// an error value with no number, or an empty optional meaning the function does not apply.
// RecordingFunc answers a fixed value where the test checks what the stage passes rather than the
// arithmetic.
Value func(std::string_view name) { return Value().with_func(name); }

// The built-in vocabulary is parsed into a Localizer before add_functions reads it, so names and
// spellings come from that vocabulary. Each call returns a new manager.
std::shared_ptr<const FuncManager> builtin_functions() {
  Localizer localizer;
  localizer.parse_builtin(builtin_vocabulary());
  auto functions = std::make_shared<FuncManager>();
  add_functions(*functions, localizer);
  return functions;
}

struct FnCase {
  const char* name;
  const char* argument;
  const char* result;
};

using Application = std::pair<const char*, const char*>;  // name, argument

class FunctionsTest : public testing::Test {
 protected:
  // Dereferences find() without a check, so this may only be used with registered names.
  std::optional<Value> apply(std::string_view name, std::vector<Value> args) const {
    return functions_->find(name)->evaluate(name, args, data_);
  }

  // Each fixture instance gets its own manager. data_ is a default DataContext handed to every
  // evaluate call.
  std::shared_ptr<const FuncManager> functions_ = builtin_functions();
  DataContext data_;
};

TEST_F(FunctionsTest, ComputeTheirResultsWithTheDigitsOfTheirArithmetic) {
  // Results are compared as full text, so each expectation carries exactly the digits the function
  // produces. The decimal routines give long results (sqrt 2, ln 10), and trigonometric ones give
  // about fifteen significant digits. log is exact for powers of ten, even at both ends of the
  // table. round sends ties to even (2.5→2, 3.5→4, -2.5→-2), unlike the formatter's half away from
  // zero.
  const FnCase cases[] = {
      {"sqrt", "16", "4"},
      {"sqrt", "0", "0"},
      {"sqrt", "2.25", "1.5"},
      {"sqrt", "2", "1.4142135623730950488016887242"},
      {"cbrt", "8", "2"},
      {"cbrt", "-27", "-3"},
      {"ln", "1", "0"},
      {"ln", "10", "2.3025850929940456840179914547"},
      {"log", "1000", "3"},
      {"log", "0.01", "-2"},
      {"log", "1", "0"},
      {"log", "10000000000000000000000000000", "28"},
      {"log", "0.0000000000000000000000000001", "-28"},
      {"log", "2", "0.30102999566398119521"},
      {"round", "2.5", "2"},
      {"round", "3.5", "4"},
      {"round", "-2.5", "-2"},
      {"round", "2.51", "3"},
      {"floor", "-2.5", "-3"},
      {"floor", "7", "7"},
      {"ceil", "-2.5", "-2"},
      {"ceil", "2.1", "3"},
      {"abs", "-7.25", "7.25"},
      {"abs", "3", "3"},
      {"sin", "0", "0"},
      {"cos", "0", "1"},
      {"tan", "1", "1.557407724654902"},
      {"asin", "1", "1.570796326794897"},
      {"acos", "1", "0"},
      {"atan", "1", "0.785398163397448"},
      {"sinh", "1", "1.175201193643801"},
      {"cosh", "0", "1"},
      {"tanh", "0.5", "0.46211715726001"},
  };
  for (const FnCase& c : cases) {
    // The trace names the failing function and argument, since every case shares one loop.
    SCOPED_TRACE(std::string(c.name) + " " + c.argument);
    std::optional<Value> result = apply(c.name, {num(c.argument)});
    // ASSERT ends the test on an empty optional, so *result is never dereferenced when empty.
    ASSERT_TRUE(result);
    EXPECT_EQ(number_text(*result), c.result);
  }
}

TEST_F(FunctionsTest, OutsideTheirDomainGiveNoResult) {
  // These arguments are outside the function's domain, and the expected answer is an empty
  // optional, not an error value.
  const Application cases[] = {{"sqrt", "-4"}, {"asin", "2"}, {"acos", "-1.5"}};
  for (const auto& [name, argument] : cases) {
    SCOPED_TRACE(std::string(name) + " " + argument);
    EXPECT_FALSE(apply(name, {num(argument)}));
  }
}

TEST_F(FunctionsTest, FailingComputationsGiveAnErrorValue) {
  // These inputs are expected to give a value that is marked as an error and holds no number.
  // Besides the log poles and negatives, this covers sinh and cosh at ±100.
  const Application cases[] = {{"ln", "0"},   {"ln", "-1"},    {"log", "0"},
                               {"log", "-5"}, {"sinh", "100"}, {"cosh", "-100"}};
  for (const auto& [name, argument] : cases) {
    SCOPED_TRACE(std::string(name) + " " + argument);
    std::optional<Value> result = apply(name, {num(argument)});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->has_error());
    EXPECT_FALSE(result->number());
  }
}

TEST_F(FunctionsTest, WithoutANumberOrUnderAnotherNameGiveNoResult) {
  // All of these give an empty optional: no argument, an argument with a unit but no number, a
  // name other than the one the Func is registered for, or a second argument to sqrt.
  for (const char* name : {"sqrt", "sin"}) {
    SCOPED_TRACE(name);
    const Func* fn = functions_->find(name);
    EXPECT_FALSE(fn->evaluate(name, {}, data_));
    EXPECT_FALSE(fn->evaluate(name, {Value().with_unit("m")}, data_));
    EXPECT_FALSE(fn->evaluate("unknown", {num("1")}, data_));
  }
  EXPECT_FALSE(functions_->find("sqrt")->evaluate("sqrt", {num("4"), num("2")}, data_)) << "one argument only";
}

TEST_F(FunctionsTest, ResultsKeepTheArgumentsUnitAndRepresentation) {
  // The repr attribute holds 3 before the call and must come back unchanged on the result.
  Value hex = num("16");
  hex.set(AttrKey::repr, std::int64_t{3});
  std::optional<Value> root = apply("sqrt", {hex});
  ASSERT_TRUE(root);
  EXPECT_EQ(number_text(*root), "4");
  EXPECT_EQ(root->integer(AttrKey::repr), 3);

  // A unit that is no angle stays: sin of 1 m is taken in radians.
  std::optional<Value> sine = apply("sin", {num("1").with_unit("m")});
  ASSERT_TRUE(sine);
  EXPECT_EQ(number_text(*sine), "0.841470984807897");
  ASSERT_TRUE(sine->text(AttrKey::unit));
  EXPECT_EQ(*sine->text(AttrKey::unit), "m");
}

// sin, cos and tan of an angle answer a plain number; angles in units with a
// whole number to the turn reduce exactly, so the angles people type give
// exact results, and tan has none where the cosine is 0.
TEST_F(FunctionsTest, CircularFunctionsHonourAngleUnits) {
  // Every case expects the unit to be gone from the result, radian included. Worked reductions:
  // 390° gives 30°, 100 gradian is a quarter turn, and 5400 arcmin is 90°, so sin gives 1. tan at
  // 90° and -270° lands where the cosine is exactly zero.
  const struct {
    const char* name;
    const char* angle;
    const char* unit;
    const char* result;  // null: the error mark
  } cases[] = {
      {"sin", "30", "degree", "0.5"},
      {"cos", "60", "degree", "0.5"},
      {"cos", "90", "degree", "0"},
      {"tan", "45", "degree", "1"},
      {"tan", "90", "degree", nullptr},
      {"tan", "-270", "degree", nullptr},
      {"sin", "390", "degree", "0.5"},
      {"sin", "100", "gradian", "1"},
      {"cos", "0.5", "turn", "-1"},
      {"sin", "5400", "arcmin", "1"},
      {"cos", "180", "degree", "-1"},
      {"tan", "180", "degree", "0"},
      {"sin", "1", "radian", "0.841470984807897"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.angle + " " + c.unit);
    std::optional<Value> result = apply(c.name, {num(c.angle).with_unit(c.unit)});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->text(AttrKey::unit));
    if (c.result == nullptr) {
      EXPECT_TRUE(result->has_error());
    } else {
      EXPECT_EQ(number_text(*result), c.result);
    }
  }
}

TEST_F(FunctionsTest, LogWithABaseDividesLogarithms) {
  // The second argument is the base, so ln 8 / ln 2 must come out as exactly "3" for the text to
  // match.
  std::optional<Value> log = apply("log", {num("8"), num("2")});
  ASSERT_TRUE(log);
  EXPECT_EQ(number_text(*log), "3");
  EXPECT_FALSE(apply("log", {num("8"), num("1")}));   // ln 1 = 0: no finite quotient
  EXPECT_FALSE(apply("log", {num("-8"), num("2")}));  // NaN
  EXPECT_FALSE(apply("log", {num("8"), Value()}));
}

TEST(FuncManager, RegistersEachRowUnderItsSpellings) {
  // Every row must be found under its name and map to a Func different from another row's. The
  // ternary compares sqrt with cbrt so that sqrt is never compared with itself.
  std::shared_ptr<const FuncManager> functions = builtin_functions();
  for (const FunctionRow& row : builtin_function_rows()) {
    ASSERT_NE(functions->find(row.name), nullptr) << row.name;
    EXPECT_NE(functions->find(row.name), functions->find(row.name == "sqrt" ? "cbrt" : "sqrt")) << row.name;
  }
  EXPECT_EQ(functions->find("square root"), nullptr) << "a spelling is no name";
  EXPECT_EQ(functions->find("exp"), nullptr);

  // The phrase detector finds names and spellings in the order they appear, ignoring case ("SIN").
  // Each match is reported under its function's name, so "square root" gives sqrt and "cube root"
  // gives cbrt.
  std::string line = "sqrt square root cube root SIN";
  std::vector<std::string_view> keys;
  for (const PhraseMatch& match : functions->phrase_detector().matches(Substr::whole(line)))
    keys.push_back(match.key.str());
  EXPECT_EQ(keys, (std::vector<std::string_view>{"sqrt", "sqrt", "cbrt", "sin"}));
}

TEST(FuncManager, FunctionsOfSeveralArgumentsAreFoundWhereACallIsLookedFor) {
  // The plain detector sees only "sqrt" here. The call detector finds the several-argument
  // functions instead and reports "average" under the key "mean".
  std::shared_ptr<const FuncManager> functions = builtin_functions();
  std::string line = "max sqrt average root";
  std::vector<std::string_view> plain;
  for (const PhraseMatch& match : functions->phrase_detector().matches(Substr::whole(line)))
    plain.push_back(match.key.str());
  EXPECT_EQ(plain, (std::vector<std::string_view>{"sqrt"}));
  std::vector<std::string_view> called;
  for (const PhraseMatch& match : functions->call_detector().matches(Substr::whole(line)))
    called.push_back(match.key.str());
  EXPECT_EQ(called, (std::vector<std::string_view>{"max", "mean", "root"}));
}

// Records what the stage hands it and answers a fixed value.
class RecordingFunc final : public Func {
 public:
  // Keeps the name, a copy of the arguments and the address of the context, so a test can check
  // that the caller's DataContext itself was passed. It always answers 42.
  std::optional<Value> evaluate(std::string_view name, const std::vector<Value>& args,
                                const DataContext& data) const override {
    calls.push_back({std::string(name), args, &data});
    return num("42");
  }
  struct Call {
    std::string name;
    std::vector<Value> args;
    const DataContext* data;
  };
  // Mutable so that the const evaluate override can record calls.
  mutable std::vector<Call> calls;
};

TEST(FuncManager, ALaterFunctionReplacesAnEarlierOneOfTheSameName) {
  // Adding "f" a second time, with no spellings, makes find return the second Func. The spelling
  // "eff" from the first call is still matched exactly once.
  FuncManager functions;
  auto first = std::make_shared<RecordingFunc>();
  auto second = std::make_shared<RecordingFunc>();
  functions.add_func("f", {"f", "eff"}, first);
  functions.add_func("f", {}, second);
  EXPECT_EQ(functions.find("f"), second.get());
  EXPECT_EQ(functions.find("g"), nullptr);
  std::string line = "eff";
  ASSERT_EQ(functions.phrase_detector().matches(Substr::whole(line)).size(), 1u);
}

TEST(FuncExtractor, MarksFunctionNamesWithoutPriority) {
  // An empty list gives an empty optional. In the line, "sinh" starts after the 10 characters of
  // "sqrt 16 + ", hence its mark {10, 4}. The marked elements carry the function name but no
  // priority attribute.
  FuncExtractor extractor(builtin_functions());
  ListEval none({});
  DataContext data;
  EvalContext context{none, data};
  EXPECT_FALSE(extractor.extract(ElementList{}, context));

  std::string line = "sqrt 16 + sinh 2";
  std::optional<ElementList> found = extractor.extract(ElementList{{Element::with_str(line)}}, context);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2u);
  const Element& sinh = found->elements[1];
  EXPECT_EQ(sinh.attr_text.substr.str(), "sinh");
  EXPECT_EQ(sinh.attr_text.attrs, (AttrMarks{{10, 4, AttrKind::Func}}));
  ASSERT_TRUE(sinh.value.text(AttrKey::func));
  EXPECT_EQ(*sinh.value.text(AttrKey::func), "sinh");
  EXPECT_EQ(sinh.value.get(AttrKey::priority), nullptr);
  EXPECT_EQ(*found->elements[0].value.text(AttrKey::func), "sqrt");
}

TEST(FuncExpressionMatcher, MatchesANameDirectlyFollowedByANumber) {
  // The matcher is expected to match only at a name followed directly by a number. It finds
  // nothing when starting at the number, at a trailing name, or at a name followed by an operator.
  FuncExpressionMatcher matcher;
  ElementList list = over("sqrt 16 * sqrt", {func("sqrt"), num("16"), op("*"), func("sqrt")});
  Matches at_name = matcher.matches(list, 0);
  ASSERT_EQ(at_name.size(), 1u);
  EXPECT_EQ(at_name[0], (Match{{}, 0, 2}));
  EXPECT_TRUE(matcher.matches(list, 1).empty());
  EXPECT_TRUE(matcher.matches(list, 3).empty()) << "a name at the end has no argument";
  EXPECT_TRUE(matcher.matches(over("sqrt *", {func("sqrt"), op("*")}), 0).empty());
}

class FuncEvaluatorTest : public testing::Test {
 protected:
  std::optional<ElementList> evaluate(const ElementList& list) {
    // Runs the stage with an empty ListEval as nested evaluator and the fixture's DataContext.
    return run_stage(stage_, list, EvalContext{none_, data_});
  }

  FuncEvaluator stage_{builtin_functions()};
  ListEval none_{{}};
  DataContext data_;
};

TEST_F(FuncEvaluatorTest, ReplacesEachNameAndArgumentByTheResult) {
  // Seven elements become five. Each name–number pair collapses into one element whose text spans
  // both ("sqrt 16", "abs -3") and whose value has no func attribute. "-3" is a single number
  // element, so abs applies to it.
  std::string line = "2 * sqrt 16 + abs -3";
  std::optional<ElementList> result =
      evaluate(over(line, {num("2"), op("*"), func("sqrt"), num("16"), op("+"), func("abs"), num("-3")}));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 5u);
  EXPECT_EQ(number_text(result->elements[2].value), "4");
  EXPECT_EQ(result->elements[2].attr_text.substr.str(), "sqrt 16");
  EXPECT_EQ(number_text(result->elements[4].value), "3");
  EXPECT_EQ(result->elements[4].attr_text.substr.str(), "abs -3");
  EXPECT_EQ(result->elements[2].value.get(AttrKey::func), nullptr);
}

TEST_F(FuncEvaluatorTest, LeavesFunctionsThatDoNotApply) {
  // sqrt -4: the copy comes back unchanged, led by the name, so the line has no number.
  std::string line = "sqrt -4 foo 5 sqrt 4";
  std::optional<ElementList> result =
      evaluate(over(line, {func("sqrt"), num("-4"), func("foo"), num("5"), func("sqrt"), num("4")}));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 5u);
  EXPECT_FALSE(result->elements[0].value.number());
  EXPECT_EQ(number_text(result->elements[1].value), "-4");
  EXPECT_EQ(number_text(result->elements[3].value), "5");
  EXPECT_EQ(number_text(result->elements[4].value), "2");
}

TEST_F(FuncEvaluatorTest, DoesNothingWithoutANameBeforeANumber) {
  // With no name directly before a number the stage changes nothing and returns an empty optional;
  // this includes the empty list.
  EXPECT_FALSE(evaluate(over("sqrt", {func("sqrt")})));
  EXPECT_FALSE(evaluate(over("16 sqrt", {num("16"), func("sqrt")})));
  EXPECT_FALSE(evaluate(ElementList{}));
}

TEST_F(FuncEvaluatorTest, AFailingFunctionLeavesAnErrorElement) {
  // An error result still replaces the pair, leaving one element that carries the error.
  std::optional<ElementList> result = evaluate(over("ln 0", {func("ln"), num("0")}));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 1u);
  EXPECT_TRUE(result->elements[0].value.has_error());
}

TEST_F(FuncEvaluatorTest, PassesTheNameOneArgumentAndTheRunData) {
  // A private manager holding only the recorder isolates what the stage passes. It passes the
  // element's name, one argument with its unit intact (compared through debug_string), and the
  // very DataContext given to the run.
  auto functions = std::make_shared<FuncManager>();
  auto recorder = std::make_shared<RecordingFunc>();
  functions->add_func("f", {"f"}, recorder);
  FuncEvaluator stage(functions);
  Value argument = num("7").with_unit("m");
  std::optional<ElementList> result = run_stage(stage, over("f 7", {func("f"), argument}), EvalContext{none_, data_});
  ASSERT_TRUE(result);
  EXPECT_EQ(number_text(result->elements[0].value), "42");
  ASSERT_EQ(recorder->calls.size(), 1u);
  EXPECT_EQ(recorder->calls[0].name, "f");
  ASSERT_EQ(recorder->calls[0].args.size(), 1u);
  EXPECT_EQ(recorder->calls[0].args[0].debug_string(), argument.debug_string());
  EXPECT_EQ(recorder->calls[0].data, &data_);
}

}  // namespace
}  // namespace sumlet
