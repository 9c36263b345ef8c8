// SPDX-License-Identifier: MIT
#include "pipeline/stages/signed_number_eval.h"

#include "matcher/signed_number_matcher.h"
#include "registries/op_keys.h"

namespace sumlet {

SignedNumberEval::SignedNumberEval() : finder_(std::make_unique<SignedNumberMatcher>()) {}

bool SignedNumberEval::evaluate(ElementList& list, const EvalContext&) const {
  Matches found = finder_.matches(list, 0);
  if (found.empty()) return false;
  std::vector<ElementList::RunValue> runs;
  runs.reserve(found.size());
  for (const Match& match : found) {
    // The value comes from the number after the sign.
    Value value = list.elements[match.start + 1].value;
    const std::string* sign = list.elements[match.start].value.text(AttrKey::op);
    // Only a minus sign negates, and only when there is a number; any other sign leaves the value
    // as it is.
    if (auto number = value.number(); number && *sign == op_key::kSubtract) value.set(AttrKey::number, -*number);
    // Each run is exactly two elements, the sign and the number.
    runs.push_back({match.start, match.start + 2, std::move(value)});
  }
  // All runs are replaced in one call, so no index shifts before the next is made.
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet
