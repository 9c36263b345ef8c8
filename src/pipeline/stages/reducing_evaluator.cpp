// SPDX-License-Identifier: MIT
#include "pipeline/stages/reducing_evaluator.h"

#include <algorithm>

namespace sumlet {

bool ReducingEvaluator::evaluate(ElementList& list, const EvalContext& context) const {
  Matches found = finder_.matches(list, 0);
  if (found.empty()) return false;
  // Reduced right to left, the order the replacements were once made in.
  std::vector<ElementList::RunValue> runs;
  for (auto match = found.rbegin(); match != found.rend(); ++match) {
    if (std::optional<Value> value = reduce(list, *match, context)) {
      runs.push_back({match->start, match->end, std::move(*value)});
    }
  }
  // A match can leave its run as it was; the list then still counts as new.
  std::reverse(runs.begin(), runs.end());
  list.replace_runs_with_values(std::move(runs));
  return true;
}

}  // namespace sumlet
