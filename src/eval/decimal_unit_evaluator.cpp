/*
 * Finds each place where a number and a unit sit side by side, in either order, and replaces that
 * run with one element holding the number's value with the unit added. The finder tags the number
 * with group 1 and the unit with group 2, so that each match's parts can be picked out. The merged
 * element covers the text and marks of the whole run.
 */
#include "eval/decimal_unit_evaluator.h"

#include "matcher/decimal_matcher.h"
#include "matcher/group_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/or_matcher.h"
#include "matcher/sequence_matcher.h"
#include "matcher/unit_matcher.h"

namespace sumlet {

namespace {

std::unique_ptr<Matcher> number() {
  return std::make_unique<GroupMatcher>(std::make_unique<DecimalMatcher>(), DecimalUnitEvaluator::kNumberGroup);
}

std::unique_ptr<Matcher> unit() {
  return std::make_unique<GroupMatcher>(std::make_unique<UnitMatcher>(), DecimalUnitEvaluator::kUnitGroup);
}

// ORDER: where both orders match at one place, the finder keeps the later one, unit first.
std::unique_ptr<Matcher> number_and_unit() {
  return std::make_unique<OrMatcher>(matcher_list(std::make_unique<SequenceMatcher>(matcher_list(number(), unit())),
                                                  std::make_unique<SequenceMatcher>(matcher_list(unit(), number()))));
}

}  // namespace

DecimalUnitEvaluator::DecimalUnitEvaluator() : finder_(number_and_unit()) {}

std::optional<ElementList> DecimalUnitEvaluator::evaluate(const ElementList& list, const EvalContext&) const {
  std::vector<Match> found = finder_.matches(list, 0);
  if (found.empty()) return std::nullopt;
  // Values are read from the unchanged input while replacements go into the copy, right to left,
  // so each match's indices stay valid in both.
  ElementList joined = list;
  for (auto match = found.rbegin(); match != found.rend(); ++match) {
    // front().first is the index of the first element the group captured. The value is copied, so
    // the input list stays as it was.
    Value value = list.elements[match->runs(kNumberGroup).front().first].value;
    value.add_unit(*list.elements[match->runs(kUnitGroup).front().first].value.text(AttrKey::unit));
    joined.replace_elements_with_value(match->start, match->end, std::move(value));
  }
  return joined;
}

}  // namespace sumlet
