// SPDX-License-Identifier: MIT
#include "matcher/matcher.h"

#include <gtest/gtest.h>

#include <ostream>

#include "matcher/decimal_matcher.h"
#include "matcher/decimal_op_matcher.h"
#include "matcher/decimal_unit_sequence_matcher.h"
#include "matcher/finder_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operation_matcher.h"
#include "matcher/operations_matcher.h"
#include "matcher/repr_matcher.h"
#include "matcher/sequence_matcher.h"
#include "matcher/split_operation_matcher.h"
#include "matcher/unit_matcher.h"
#include "support/matchers/and_matcher.h"
#include "support/matchers/group_matcher.h"
#include "support/matchers/or_matcher.h"
#include "support/matchers/repeat_matcher.h"

namespace sumlet {

// Gives gtest a readable form for a Match in failure messages: the half-open range, then each
// group's runs in order.
void PrintTo(const Match& match, std::ostream* os) {
  *os << "[" << match.start << ", " << match.end << ")";
  for (const auto& [group, runs] : match.captures) {
    *os << " " << group << ":";
    for (const auto& [start, end] : runs) *os << " (" << start << ", " << end << ")";
  }
}

namespace {

using Captures = decltype(Match::captures);

// Match is built with its captures first, then start and end.
Match run(std::size_t start, std::size_t end, Captures captures = {}) { return Match{std::move(captures), start, end}; }

// Elements in these tests carry a value and empty attribute text.
Element element(Value value) { return Element{std::move(value), {}}; }
Element num(int n) { return element(Value().with_int(n)); }
Element op(std::string_view name) { return element(Value().with_op(name)); }
Element measure(int n, std::string_view unit) { return element(Value().with_int(n).with_unit(unit)); }

ElementList line(std::vector<Element> elements) { return ElementList::with_elements(std::move(elements)); }

// Each helper returns an owning pointer, so matchers nest as in the library's own trees.
std::unique_ptr<Matcher> number() { return std::make_unique<DecimalMatcher>(); }
std::unique_ptr<Matcher> operation() { return std::make_unique<OperationMatcher>(); }
std::unique_ptr<Matcher> group(std::unique_ptr<Matcher> matcher, std::int64_t id) {
  return std::make_unique<GroupMatcher>(std::move(matcher), id);
}
std::unique_ptr<Matcher> repeat(std::unique_ptr<Matcher> matcher, std::optional<std::size_t> min = std::nullopt) {
  return std::make_unique<RepeatMatcher>(std::move(matcher), min);
}
template <typename... Ms>
std::unique_ptr<Matcher> sequence(std::unique_ptr<Ms>... matchers) {
  return std::make_unique<SequenceMatcher>(matcher_list(std::move(matchers)...));
}
template <typename... Ms>
std::unique_ptr<Matcher> either(std::unique_ptr<Ms>... matchers) {
  return std::make_unique<OrMatcher>(matcher_list(std::move(matchers)...));
}

// Only the end positions, for tests where the order of results matters more than their captures.
std::vector<std::size_t> ends(const Matches& matches) {
  std::vector<std::size_t> result;
  for (const Match& match : matches) result.push_back(match.end);
  return result;
}

// Counts its calls and matches one element anywhere.
class CountingMatcher final : public Matcher {
 public:
  explicit CountingMatcher(int& calls) : calls_(calls) {}
  // Returns a single leaf at the given position and counts every call, so a test can show that a
  // later sub-matcher was never consulted.
  Matches matches(const ElementList&, std::size_t position) const override {
    ++calls_;
    return {Match::leaf(position)};
  }

 private:
  // A reference to the caller's counter, which must outlive this matcher.
  int& calls_;
};

// After the merge, the start stays 0 and the end becomes the other match's 4. Group 2's runs are
// appended in order, and group 3, which only the other match has, is added. A group that was never
// captured, such as 7, gives no runs.
TEST(Match, MergeAppendsTheOthersRunsPerGroupAndTakesItsEnd) {
  Match joined = run(0, 2, {{1, {{0, 1}}}, {2, {{1, 2}}}});
  joined.merge(run(2, 4, {{2, {{2, 3}}}, {3, {{3, 4}}}}));
  EXPECT_EQ(joined, run(0, 4, {{1, {{0, 1}}}, {2, {{1, 2}, {2, 3}}}, {3, {{3, 4}}}}));
  EXPECT_EQ(joined.runs(2), (std::vector<ElementRun>{{1, 2}, {2, 3}}));
  EXPECT_TRUE(joined.runs(7).empty());
}

// The order of group keys does not matter, but the order of runs within a group does. A group with
// no runs differs from an absent group, and start and end both count.
TEST(Match, EqualityComparesCapturesAsMaps) {
  const Match base = run(1, 3, {{1, {{1, 2}, {2, 3}}}, {2, {{1, 3}}}});
  EXPECT_EQ(base, run(1, 3, {{2, {{1, 3}}}, {1, {{1, 2}, {2, 3}}}}));
  const Matches different = {
      run(1, 3, {{1, {{2, 3}, {1, 2}}}, {2, {{1, 3}}}}),          run(1, 3, {{1, {{1, 2}, {2, 3}}}}),
      run(1, 3, {{1, {{1, 2}, {2, 3}}}, {2, {{1, 3}}}, {3, {}}}), run(1, 3, {{1, {{1, 2}, {2, 3}}}, {4, {{1, 3}}}}),
      run(0, 3, {{1, {{1, 2}, {2, 3}}}, {2, {{1, 3}}}}),          run(1, 2, {{1, {{1, 2}, {2, 3}}}, {2, {{1, 3}}}}),
  };
  for (const Match& other : different) EXPECT_NE(base, other) << testing::PrintToString(other);
}

TEST(OrAndMatcher, OrKeepsEveryMatchAndAndDropsRepeats) {
  const ElementList list = line({op("+"), num(2)});
  // Or concatenates each alternative's results, so two number matchers give the same run twice.
  // And requires every sub-matcher to match, and then drops the repeat.
  EXPECT_EQ(OrMatcher(matcher_list(number(), number())).matches(list, 1), (Matches{run(1, 2), run(1, 2)}));
  EXPECT_EQ(AndMatcher(matcher_list(number(), number())).matches(list, 1), (Matches{run(1, 2)}));
  EXPECT_TRUE(AndMatcher(matcher_list(number(), operation())).matches(list, 1).empty());
  EXPECT_TRUE(OrMatcher(matcher_list(number(), operation())).matches(list, 2).empty());

  // Dropped repeats include those within one sub-matcher's results; first occurrences keep their place.
  const ElementList numbers = line({num(1), num(2)});
  AndMatcher overlapping(matcher_list(sequence(number()), either(number(), repeat(number()))));
  // Sequence(number) ends at 1. Either gives number's 1, then repeat's 0, 1 and 2. Together that
  // is 1, 1, 0, 1, 2, and keeping only the first occurrence of each leaves 1, 0, 2.
  EXPECT_EQ(ends(overlapping.matches(numbers, 0)), (std::vector<std::size_t>{1, 0, 2}));
}

TEST(OrAndMatcher, AndStopsAtTheFirstFailure) {
  int calls = 0;
  AndMatcher matcher(matcher_list(operation(), std::make_unique<CountingMatcher>(calls)));
  EXPECT_TRUE(matcher.matches(line({num(1)}), 0).empty());
  // The operation matcher fails on the number at 0, so the counting matcher is never called.
  EXPECT_EQ(calls, 0);
}

TEST(SequenceMatcher, MatchesPiecesBackToBack) {
  const ElementList list = line({num(2), op("+"), num(3)});
  SequenceMatcher binary(matcher_list(number(), operation(), number()));
  EXPECT_EQ(binary.matches(list, 0), (Matches{run(0, 3)}));
  // At 1 the first piece would meet the "+" operator, so there is no match.
  EXPECT_TRUE(binary.matches(list, 1).empty());

  SequenceMatcher grouped(matcher_list(group(number(), 1), operation(), group(number(), 1)));
  // Both runs that group 1 captures are kept under the one key, in line order.
  EXPECT_EQ(grouped.matches(list, 0), (Matches{run(0, 3, {{1, {{0, 1}, {2, 3}}}})}));

  SequenceMatcher none(matcher_list());
  // An empty sequence matches the empty run at any position, even 9, past the end of this
  // three-element list.
  EXPECT_EQ(none.matches(list, 1), (Matches{run(1, 1)}));
  EXPECT_EQ(none.matches(list, 9), (Matches{run(9, 9)}));
}

TEST(SequenceMatcher, CompletesEachAlternativeBeforeTheNext) {
  SequenceMatcher matcher(matcher_list(group(repeat(number()), 1), group(repeat(number()), 2)));
  // Each result of the first piece is carried through all continuations of the second before the
  // next first-piece result is tried. Group 1 empty is followed by group 2 of lengths 0, 1 and 2,
  // then group 1 of length 1 is followed by lengths 0 and 1, and so on.
  EXPECT_EQ(matcher.matches(line({num(1), num(2)}), 0), (Matches{
                                                            run(0, 0, {{1, {{0, 0}}}, {2, {{0, 0}}}}),
                                                            run(0, 1, {{1, {{0, 0}}}, {2, {{0, 1}}}}),
                                                            run(0, 2, {{1, {{0, 0}}}, {2, {{0, 2}}}}),
                                                            run(0, 1, {{1, {{0, 1}}}, {2, {{1, 1}}}}),
                                                            run(0, 2, {{1, {{0, 1}}}, {2, {{1, 2}}}}),
                                                            run(0, 2, {{1, {{0, 2}}}, {2, {{2, 2}}}}),
                                                        }));
}

TEST(SequenceAndRepeat, AFirstPieceFoundFurtherOnStartsTheMatch) {
  const ElementList list = line({op("("), num(1), op("+"), op("-")});
  SequenceMatcher number_then_operator(matcher_list(std::make_unique<FinderMatcher>(number()), operation()));
  // The finder skips the "(" and finds the number at 1, so the match starts at 1, not at the
  // position asked for, and ends at 3 after the "+".
  EXPECT_EQ(number_then_operator.matches(list, 0), (Matches{run(1, 3)}));
  RepeatMatcher operators_further_on(std::make_unique<FinderMatcher>(operation()), 1);
  // From 1 the finder reports the operators at 2 and at 3. The first choice, (2, 3), is listed,
  // then continued by the second into (2, 4), and then the second choice is listed on its own.
  EXPECT_EQ(operators_further_on.matches(list, 1), (Matches{run(2, 3), run(2, 4), run(3, 4)}));
}

// Elements 2, 3 and 4 are numbers; the others are not.
ElementList numbers_at_2_to_4() { return line({op("("), op("-"), num(1), num(2), num(3), op("+")}); }

TEST(GroupMatcher, RecordsTheMatchedRun) {
  EXPECT_EQ(GroupMatcher(number(), 1).matches(numbers_at_2_to_4(), 4), (Matches{run(4, 5, {{1, {{4, 5}}}})}));
  // Element 5 is the "+" operator, so there is nothing to record.
  EXPECT_TRUE(GroupMatcher(number(), 1).matches(numbers_at_2_to_4(), 5).empty());
}

TEST(RepeatMatcher, YieldsEachLengthFromEmptyUpAboveTheMinimum) {
  const ElementList list = numbers_at_2_to_4();
  RepeatMatcher at_least_two(group(number(), 1), 2);
  // Only lengths that reach the minimum of two are listed, each with one group-1 run per number.
  // At 4 only one number remains, and at 5 there is an operator.
  EXPECT_EQ(at_least_two.matches(list, 2), (Matches{
                                               run(2, 4, {{1, {{2, 3}, {3, 4}}}}),
                                               run(2, 5, {{1, {{2, 3}, {3, 4}, {4, 5}}}}),
                                           }));
  EXPECT_TRUE(at_least_two.matches(list, 5).empty());
  EXPECT_TRUE(at_least_two.matches(list, 4).empty());

  RepeatMatcher any(number());
  // Without a minimum, every length from empty upward is listed. At 5, where an operator stands,
  // and at 6, the end, only the empty run remains.
  EXPECT_EQ(any.matches(list, 2), (Matches{run(2, 2), run(2, 3), run(2, 4), run(2, 5)}));
  EXPECT_EQ(any.matches(list, 5), (Matches{run(5, 5)}));
  EXPECT_EQ(any.matches(list, 6), (Matches{run(6, 6)}));
}

TEST(RepeatMatcher, ListsEachChoiceBeforeItsContinuations) {
  // One or two numbers per repetition over three numbers: counts 0, 1, 2, 3, 2, 1, 2.
  const ElementList list = line({num(1), num(2), num(3)});
  // Each minimum keeps those results of the unrestricted list whose count reaches it. With min 2,
  // the counts 2, 3, 2 and 2 remain, ending at 2, 3, 3 and 3. Min 4 exceeds the three elements, so
  // nothing is left.
  const struct {
    std::optional<std::size_t> min;
    std::vector<std::size_t> ends;
  } cases[] = {
      {std::nullopt, {0, 1, 2, 3, 3, 2, 3}},
      {2, {2, 3, 3, 3}},
      {3, {3}},
      {4, {}},
  };
  for (const auto& c : cases) {
    RepeatMatcher matcher(either(number(), sequence(number(), number())), c.min);
    EXPECT_EQ(ends(matcher.matches(list, 0)), c.ends) << "min " << c.min.value_or(0);
  }
}

TEST(RepeatMatcher, HandlesARunAsLongAsAHugeLine) {
  // One repeat must list all 100,001 lengths of a run this long in a single call. The finder with
  // a minimum of two reports only the longest run from 0.
  std::vector<Element> elements(100'000, num(7));
  const ElementList list = line(std::move(elements));
  Matches all = RepeatMatcher(number()).matches(list, 0);
  ASSERT_EQ(all.size(), 100'001U);
  EXPECT_EQ(all[1], run(0, 1));
  EXPECT_EQ(all.back(), run(0, 100'000));
  EXPECT_EQ(FinderMatcher(repeat(number(), 2)).matches(list, 0), (Matches{run(0, 100'000)}));
}

TEST(FinderMatcher, FindsTheLongestRunAtEachStart) {
  const ElementList list = numbers_at_2_to_4();
  FinderMatcher finder(repeat(group(number(), 1), 2));
  // From 0 the finder skips the two operators and reports only the longest run, 2 to 5, not the
  // shorter ones.
  EXPECT_EQ(finder.matches(list, 0), (Matches{run(2, 5, {{1, {{2, 3}, {3, 4}, {4, 5}}}})}));
  EXPECT_EQ(finder.matches(list, 3), (Matches{run(3, 5, {{1, {{3, 4}, {4, 5}}}})}));
  // From 4 only one number remains, below the minimum of two. From 6 and 10, at and past the end,
  // nothing is found.
  EXPECT_TRUE(finder.matches(list, 4).empty());
  EXPECT_TRUE(finder.matches(list, 6).empty());
  EXPECT_TRUE(finder.matches(list, 10).empty());
}

TEST(FinderMatcher, TakesTheLastOfTheFurthestReachingAndMovesPastIt) {
  const ElementList list = line({num(1), num(2), num(3), op("+"), num(4)});
  FinderMatcher finder(
      either(group(sequence(number(), number()), 1), group(sequence(number(), number()), 2), group(number(), 3)));
  // At 0, groups 1 and 2 both reach 2, and the last of them, group 2, is kept. The search resumes
  // at 2, where only group 3 fits because a "+" follows. It then steps over the "+" and finds
  // group 3 again at 4.
  EXPECT_EQ(finder.matches(list, 0), (Matches{
                                         run(0, 2, {{2, {{0, 2}}}}),
                                         run(2, 3, {{3, {{2, 3}}}}),
                                         run(4, 5, {{3, {{4, 5}}}}),
                                     }));
}

TEST(FinderMatcher, ReportsEmptyMatchesAndStepsOverThem) {
  const ElementList list = line({num(1), op("+"), num(2), num(3)});
  FinderMatcher finder(repeat(number()));
  // At 0 the longest run is (0, 1). At the "+" only the empty run fits; it is reported, and the
  // search steps one element past it to find (2, 4).
  EXPECT_EQ(finder.matches(list, 0), (Matches{run(0, 1), run(1, 1), run(2, 4)}));
}

TEST(Matcher, MinLengthIsTheFewestElementsAMatchNeeds) {
  // A sequence sums its pieces, an Or takes its shortest alternative, an And takes its longest
  // part, a repeat needs its minimum count of pieces, and a finder or group needs what its inner
  // matcher needs.
  EXPECT_EQ(sequence(number(), operation(), number())->min_length(), 3U);
  EXPECT_EQ(either(sequence(number(), number()), number())->min_length(), 1U);
  EXPECT_EQ(AndMatcher(matcher_list(number(), sequence(number(), number()))).min_length(), 2U);
  EXPECT_EQ(repeat(number(), 2)->min_length(), 2U);
  EXPECT_EQ(repeat(number())->min_length(), 0U);
  EXPECT_EQ(FinderMatcher(group(sequence(number(), number()), 1)).min_length(), 2U);

  // Exactly as long as what is left still matches; longer is not tried.
  const ElementList list = line({num(1), op("+"), num(2)});
  EXPECT_EQ(sequence(number(), operation(), number())->matches(list, 0), (Matches{run(0, 3)}));
  // From 1 only two elements are left for a three-piece sequence, so no match is tried.
  EXPECT_TRUE(sequence(operation(), number(), number())->matches(list, 1).empty());
  EXPECT_EQ(FinderMatcher(sequence(operation(), number())).matches(list, 0), (Matches{run(1, 3)}));
}

TEST(LeafMatchers, AcceptTheAttributeTheyTest) {
  // Sets an attribute to any payload type, so that a value of the wrong type under a known key can
  // be tested.
  auto with = [](AttrKey key, ValueType payload) {
    Value value;
    value.set(key, std::move(payload));
    return value;
  };
  const struct {
    const char* name;
    Value value;
    bool decimal, unit, repr, any_op, plus, mod;
  } cases[] = {
      {"empty", Value(), false, false, false, false, false, false},
      {"number", Value().with_int(5), true, false, false, false, false, false},
      {"unit only", Value().with_unit("ft"), false, true, false, false, false, false},
      {"number and unit", Value().with_int(5).with_unit("ft"), true, true, false, false, false, false},
      {"representation", with(AttrKey::repr, std::int64_t{3}), false, false, true, false, false, false},
      {"plus", Value().with_op("+"), false, false, false, true, true, false},
      {"minus", Value().with_op("-"), false, false, false, true, false, false},
      {"mod", Value().with_op("mod"), false, false, false, true, false, true},
      {"MOD", Value().with_op("MOD"), false, false, false, true, false, false},
      {"number as int", with(AttrKey::number, std::int64_t{5}), false, false, false, false, false, false},
      {"unit as int", with(AttrKey::unit, std::int64_t{5}), false, false, false, false, false, false},
      {"repr as text", with(AttrKey::repr, InternedText("hex")), false, false, false, false, false, false},
      {"op as number", with(AttrKey::op, Decimal::from_i64(1)), false, false, false, false, false, false},
  };
  const DecimalMatcher decimal;
  const UnitMatcher unit;
  const ReprMatcher repr;
  const OperationMatcher any_op;
  // Without a name list, any operator is accepted. With a list, only the names in it are accepted,
  // compared exactly, so "MOD" fails. An empty list accepts none.
  const OperationMatcher plus({"+"});
  const OperationMatcher mod({"mod", "%"});
  const OperationMatcher none(std::vector<std::string>{});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tested value sits at 1 after a number, so each matcher is tried at a non-zero position.
    // Accepted also checks that a match covers exactly that element and that position 2, past the
    // end, gives nothing.
    const ElementList list = line({num(0), element(c.value)});
    auto accepted = [&list](const Matcher& matcher) {
      Matches found = matcher.matches(list, 1);
      EXPECT_TRUE(found.empty() || found == Matches{run(1, 2)});
      EXPECT_TRUE(matcher.matches(list, 2).empty());
      return !found.empty();
    };
    EXPECT_EQ(accepted(decimal), c.decimal);
    EXPECT_EQ(accepted(unit), c.unit);
    EXPECT_EQ(accepted(repr), c.repr);
    EXPECT_EQ(accepted(any_op), c.any_op);
    EXPECT_EQ(accepted(plus), c.plus);
    EXPECT_EQ(accepted(mod), c.mod);
    EXPECT_FALSE(accepted(none));
  }
}

TEST(DecimalOpMatcher, MatchesANumberOneOfTheOperatorsAndANumber) {
  const DecimalOpMatcher matcher = DecimalOpMatcher::with_ops({"+", "-"});
  EXPECT_EQ(matcher.matches(line({num(2), op("+"), num(3)}), 0), (Matches{run(0, 3)}));
  EXPECT_EQ(matcher.matches(line({num(2), op("-"), num(3)}), 0), (Matches{run(0, 3)}));
  EXPECT_TRUE(matcher.matches(line({num(2), op("*"), num(3)}), 0).empty());
  // From 0 the second element is a number, not an operator, so the match only succeeds from 1.
  EXPECT_TRUE(matcher.matches(line({num(2), num(3), op("+"), num(4)}), 0).empty());
  EXPECT_EQ(matcher.matches(line({num(2), num(3), op("+"), num(4)}), 1), (Matches{run(1, 4)}));
}

TEST(OperationsMatcher, FinderReportsEachNamedOperatorInOrder) {
  const ElementList list = line({num(2), op("+"), num(3), op("*"), num(4), op("-"), num(1)});
  const FinderMatcher finder = OperationsMatcher::operations_finder({"+", "-"});
  // The finder reports each listed operator from the start position onward, skipping "*". From 2
  // the "+" at 1 is already behind it.
  EXPECT_EQ(finder.matches(list, 0), (Matches{run(1, 2), run(5, 6)}));
  EXPECT_EQ(finder.matches(list, 2), (Matches{run(5, 6)}));
}

TEST(SplitOperationMatcher, KeepsOperatorsBetweenOperands) {
  SplitOperationMatcher divide_or_minus(
      std::make_unique<FinderMatcher>(OperationsMatcher::operations_finder({"/", "-"})));
  // Only the "/" is reported, not the "-" after it. In these lines an operator at either end of
  // the line is not reported.
  EXPECT_EQ(divide_or_minus.matches(line({num(3), op("/"), op("-"), num(2)}), 0), (Matches{run(1, 2)}));
  EXPECT_TRUE(divide_or_minus.matches(line({op("-"), num(3), op("/")}), 0).empty());
  EXPECT_EQ(divide_or_minus.matches(line({op("-"), num(3), op("/"), num(4), op("-")}), 0), (Matches{run(2, 3)}));
}

// A run needs at least two numbers with units, and each element of it is captured in group 1. A
// lone measure is not a run, a plain number breaks a run, so 3 is left out and 4 to 6 form a
// second run, and a unit without a number starts none.
TEST(DecimalUnitSequenceMatcher, FindsRunsOfNumbersWithUnits) {
  const struct {
    const char* name;
    std::vector<Element> elements;
    Matches expected;
  } cases[] = {
      {"5 ft 3 in + 2 kg",
       {measure(5, "ft"), measure(3, "in"), op("+"), measure(2, "kg")},
       {run(0, 2, {{1, {{0, 1}, {1, 2}}}})}},
      {"2 kg", {measure(2, "kg")}, {}},
      {"1 ft 2 ft, 3 4 in 5 in 6 in",
       {measure(1, "ft"), measure(2, "ft"), num(3), measure(4, "in"), measure(5, "in"), measure(6, "in")},
       {run(0, 2, {{1, {{0, 1}, {1, 2}}}}), run(3, 6, {{1, {{3, 4}, {4, 5}, {5, 6}}}})}},
      {"ft 1 in", {element(Value().with_unit("ft")), num(1), measure(1, "in")}, {}},
  };
  const DecimalUnitSequenceMatcher matcher;
  for (const auto& c : cases) {
    EXPECT_EQ(matcher.matches(line(c.elements), 0), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace sumlet
