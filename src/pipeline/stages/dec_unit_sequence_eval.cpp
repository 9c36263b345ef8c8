// SPDX-License-Identifier: MIT
#include "pipeline/stages/dec_unit_sequence_eval.h"

#include "pipeline/failed_line.h"
#include "registries/op_keys.h"

namespace sumlet {

bool DecUnitSequenceEval::evaluate(ElementList& list, const EvalContext& context) const {
  Matches found = matcher_.matches(list, 0);
  if (found.empty()) return false;
  const Match& run = found.front();
  const std::vector<ElementRun>& quantities = run.runs(DecimalUnitSequenceMatcher::kElementGroup);
  if (quantities.empty()) return false;
  // Addition runs from left to right: for quantities A B C the result is (A + B) + C.
  Value sum = list.elements[quantities.front().first].value;
  for (auto it = quantities.begin() + 1; it != quantities.end(); ++it) {
    Value next = list.elements[it->first].value;
    // A bare number in the sequence takes the unit implied by the unit of the element just before
    // it.
    if (next.text(AttrKey::unit) == nullptr) {
      const std::string* before = list.elements[it->first - 1].value.text(AttrKey::unit);
      next = std::move(next).with_unit(DecimalUnitSequenceMatcher::implied_unit_after(*before));
    }
    std::optional<Value> added = add_->evaluate_op(op_key::kAdd, sum, next, context);
    // No value from the addition leaves the list untouched, while an error value fails the whole
    // line.
    if (!added) return false;
    // Quantities of different kinds side by side ("5 kg $10") are no one quantity.
    if (added->has_error()) return fail_line(list);
    sum = std::move(*added);
  }
  // The whole match, from its start to its end, becomes the one summed value.
  list.replace_elements_with_value(run.start, run.end, std::move(sum));
  return true;
}

}  // namespace sumlet
