/*
 * Folds a sign operator and the element after it into one element, negating the number when the
 * sign is a minus. Matches are handled right to left on a copy of the input.
 */
#include "eval/signed_number_eval.h"

#include "matcher/signed_number_matcher.h"

namespace sumlet {

SignedNumberEval::SignedNumberEval() : finder_(std::make_unique<SignedNumberMatcher>()) {}

std::optional<ElementList> SignedNumberEval::evaluate(const ElementList& list, const EvalContext&) const {
  std::vector<Match> found = finder_.matches(list, 0);
  if (found.empty()) return std::nullopt;
  ElementList signed_list = list;
  // Right to left, so that each replacement leaves the earlier positions valid.
  for (auto match = found.rbegin(); match != found.rend(); ++match) {
    // The match is taken as the sign at start and the operand right after it; the merged element
    // always covers exactly these two.
    Value value = signed_list.elements[match->start + 1].value;
    const std::string* sign = signed_list.elements[match->start].value.text(AttrKey::op);
    // Only a minus before a numeric value changes it. Other signs, and operands without a number,
    // keep the operand's value but still absorb the sign's text.
    if (auto number = value.number(); number && *sign == "-") value.set(AttrKey::number, -*number);
    signed_list.replace_elements_with_value(match->start, match->start + 2, std::move(value));
  }
  return signed_list;
}

}  // namespace sumlet
