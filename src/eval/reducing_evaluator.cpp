#include "eval/reducing_evaluator.h"

namespace sumlet {

std::optional<ElementList> ReducingEvaluator::evaluate(const ElementList& list, const EvalContext& context) const {
  std::vector<Match> found = finder_.matches(list, 0);
  if (found.empty()) return std::nullopt;
  ElementList reduced = list;
  // Right to left, so that each replacement leaves the earlier positions valid.
  for (auto match = found.rbegin(); match != found.rend(); ++match) {
    if (std::optional<Value> value = reduce(list, *match, context)) {
      reduced.replace_elements_with_value(match->start, match->end, std::move(*value));
    }
  }
  return reduced;
}

}  // namespace sumlet
