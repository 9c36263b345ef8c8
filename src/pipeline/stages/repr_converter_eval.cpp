// SPDX-License-Identifier: MIT
#include "pipeline/stages/repr_converter_eval.h"

namespace sumlet {

bool ReprConverterEval::evaluate(ElementList& list, const EvalContext&) const {
  Matches found = matcher_.matches(list, 0);
  if (found.empty()) return false;
  // Only the first match is converted in each call.
  const Match& match = found.front();
  Value value = list.elements[match.start].value;
  // The run's last element carries the target representation; the first keeps its value and unit.
  value.set(AttrKey::repr, *list.elements[match.end - 1].value.integer(AttrKey::repr));
  list.replace_elements_with_value(match.start, match.end, std::move(value));
  return true;
}

}  // namespace sumlet
