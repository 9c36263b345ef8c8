// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "matcher/scale_expression_matcher.h"
#include "pipeline/extractors/scale_extractor.h"
#include "pipeline/list_eval.h"
#include "pipeline/stages/scale_evaluator.h"
#include "registries/builtin_scales.h"
#include "registries/scale_manager.h"
#include "support/stage_run.h"
#include "vocabulary/builtin_vocabulary.h"
#include "word_elements.h"

namespace sumlet {
namespace {

using namespace word_elements;

// A value without a number that carries only a scale name, the form that scale words take in the
// lists below.
Value scale(std::string_view name) { return Value().with_scale(name); }

// Each call builds a new manager from the scale words in the built-in vocabulary.
std::shared_ptr<const ScaleManager> builtin_scales() {
  Localizer localizer;
  localizer.parse_builtin(builtin_vocabulary());
  auto scales = std::make_shared<ScaleManager>();
  add_scales(*scales, localizer);
  return scales;
}

TEST(ScaleManager, MultipliesByTheScalesPowerOfTenKeepingTheNumbersDigits) {
  std::shared_ptr<const ScaleManager> scales = builtin_scales();
  struct Case {
    const char* number;
    const char* scale;
    const char* result;
  };
  // The result keeps the number's own decimal places: "1.5" times 1000 gives "1500.0", and "-0.25"
  // times a million gives "-250000.00". An unknown scale leaves the number as it was.
  const Case cases[] = {
      {"5", "k", "5000"},           {"1.5", "k", "1500.0"}, {"2.5", "m", "2500000.0"}, {"3", "b", "3000000000"},
      {"-0.25", "m", "-250000.00"}, {"0", "b", "0"},        {"7", "unknown", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.scale);
    EXPECT_EQ(number_text(scales->power(num(c.number), c.scale)), c.result);
  }
}

TEST(ScaleManager, KeepsTheOtherAttributesAndValuesWithoutANumber) {
  std::shared_ptr<const ScaleManager> scales = builtin_scales();
  Value hex = num("2").with_unit("m");
  // The repr and unit attributes must pass through scaling unchanged.
  hex.set(AttrKey::repr, std::int64_t{3});
  Value scaled = scales->power(hex, "k");
  EXPECT_EQ(number_text(scaled), "2000");
  EXPECT_EQ(scaled.integer(AttrKey::repr), 3);
  EXPECT_EQ(*scaled.text(AttrKey::unit), "m");

  Value unit_only = Value().with_unit("m");
  // A value without a number comes back exactly as it went in.
  EXPECT_EQ(scales->power(unit_only, "k").debug_string(), unit_only.debug_string());
}

TEST(ScaleManager, AProductBeyondTheDecimalRangeIsAnError) {
  std::shared_ptr<const ScaleManager> scales = builtin_scales();
  // The largest 96-bit decimal is 79228162514264337593543950335. Multiplied by 1000, …951 exceeds
  // it and gives an error, while …950 gives …950000, which still fits.
  EXPECT_TRUE(scales->power(num("79228162514264337593543951"), "k").has_error());
  EXPECT_EQ(number_text(scales->power(num("79228162514264337593543950"), "k")), "79228162514264337593543950000");

  ScaleManager huge;
  huge.add_scale("h", 40, {"h"});
  // A scale's factor must itself fit: 10^40 is far above roughly 7.9 × 10^28, so even 1 h is an
  // error.
  EXPECT_TRUE(huge.power(num("1"), "h").has_error()) << "10^40 itself does not fit";
}

TEST(ScaleManager, ALaterPowerReplacesAnEarlierOneOfTheSameName) {
  ScaleManager scales;
  scales.add_scale("d", 1, {"deca"});
  // The second add_scale replaces the power 1 with 2 under the same name, so 3 d gives 300; its
  // empty word list is accepted.
  scales.add_scale("d", 2, {});
  EXPECT_EQ(number_text(scales.power(num("3"), "d")), "300");
}

TEST(ScaleManager, BuiltinsKnowTheVocabularysWords) {
  std::shared_ptr<const ScaleManager> scales = builtin_scales();
  // Matching covers attached suffixes ("5k"), capitals ("M") and plurals ("Billions"); "milliard"
  // maps to the same key as a billion.
  std::string line = "5 thousand 5k 2.5 million 7 M 2 milliard 3 Billions";
  std::vector<std::string_view> keys;
  for (const PhraseMatch& match : scales->phrase_detector().matches(Substr::whole(line)))
    keys.push_back(match.key.str());
  EXPECT_EQ(keys, (std::vector<std::string_view>{"k", "k", "m", "m", "b", "b"}));
}

TEST(ScaleExtractor, MarksScaleWordsAsUnitsWithoutPriority) {
  ScaleExtractor extractor(builtin_scales());
  ListEval none({});
  DataContext data;
  EvalContext context{none, data};
  // An empty list yields nullopt, meaning nothing was extracted.
  EXPECT_FALSE(extractor.extract(ElementList{}, context));

  std::string line = "5k + 2 million";
  std::optional<ElementList> found = extractor.extract(ElementList{{Element::with_str(line)}}, context);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 2u);
  const Element& k = found->elements[0];
  // The mark {1, 1, Unit} covers one character at offset 1 of "5k", which is just the "k".
  EXPECT_EQ(k.attr_text.attrs, (AttrMarks{{1, 1, AttrKind::Unit}}));
  EXPECT_EQ(*k.value.text(AttrKey::scale), "k");
  // No priority attribute is set, as the test's name requires.
  EXPECT_EQ(k.value.get(AttrKey::priority), nullptr);
  EXPECT_EQ(found->elements[1].attr_text.substr.str(), "million");
  EXPECT_EQ(*found->elements[1].value.text(AttrKey::scale), "m");
}

TEST(ScaleExpressionMatcher, MatchesANumberDirectlyFollowedByAScaleWord) {
  ScaleExpressionMatcher matcher;
  // A match starts only at a number that is directly followed by a scale. At index 1 it spans [1,
  // 3), the number and its scale; a scale at index 0, or one after another scale at index 2,
  // starts nothing.
  ElementList list = over("k 5 k k", {scale("k"), num("5"), scale("k"), scale("k")});
  EXPECT_TRUE(matcher.matches(list, 0).empty());
  Matches at_number = matcher.matches(list, 1);
  ASSERT_EQ(at_number.size(), 1u);
  EXPECT_EQ(at_number[0], (Match{{}, 1, 3}));
  EXPECT_TRUE(matcher.matches(list, 2).empty());
}

class ScaleEvaluatorTest : public testing::Test {
 protected:
  std::optional<ElementList> evaluate(const ElementList& list) {
    return run_stage(stage_, list, EvalContext{none_, data_});
  }

  ScaleEvaluator stage_{builtin_scales()};
  ListEval none_{{}};
  DataContext data_;
};

TEST_F(ScaleEvaluatorTest, ReplacesEachNumberAndScaleWordByTheProduct) {
  std::string line = "5 k + 2 * 3 thousand";
  std::optional<ElementList> result =
      evaluate(over(line, {num("5"), scale("k"), op("+"), num("2"), op("*"), num("3"), scale("k")}));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 5u);
  EXPECT_EQ(number_text(result->elements[0].value), "5000");
  EXPECT_EQ(result->elements[0].attr_text.substr.str(), "5 k");
  EXPECT_EQ(number_text(result->elements[4].value), "3000");
  EXPECT_EQ(result->elements[4].attr_text.substr.str(), "3 thousand");
  EXPECT_EQ(result->elements[4].value.get(AttrKey::scale), nullptr);
}

TEST_F(ScaleEvaluatorTest, LeavesAScaleWordWithoutANumberBeforeIt) {
  // nullopt means the stage changed nothing.
  EXPECT_FALSE(evaluate(over("million", {scale("m")})));
  EXPECT_FALSE(evaluate(over("+ million", {op("+"), scale("m")})));
  EXPECT_FALSE(evaluate(ElementList{}));
}

TEST_F(ScaleEvaluatorTest, AProductBeyondTheRangeLeavesAnErrorElement) {
  // On overflow the number and scale still fold into a single element, which carries the error
  // instead of a number.
  std::optional<ElementList> result =
      evaluate(over("79228162514264337593543951 k", {num("79228162514264337593543951"), scale("k")}));
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 1u);
  EXPECT_TRUE(result->elements[0].value.has_error());
}

}  // namespace
}  // namespace sumlet
