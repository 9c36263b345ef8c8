/*
 * Runs each extractor over the same input in the order given and merges their candidates with
 * ElementList::combine, so earlier extractors win ties. Gives nothing when no extractor found any
 * element.
 */
#include "eval/combiner.h"

#include "logging.h"

namespace sumlet {

Combiner::Combiner(std::vector<std::unique_ptr<Evaluator>> extractors) : extractors_(std::move(extractors)) {}

std::optional<ElementList> Combiner::evaluate(const ElementList& list, const EvalContext& context) const {
  static const auto log = logger("sumlet::eval::combiner");
  ElementList accumulated;
  for (const auto& extractor : extractors_) {
    std::optional<ElementList> found = extractor->evaluate(list, context);
    if (!found) continue;
    if (log->should_log(spdlog::level::debug)) log->debug("{}: {}", extractor->type_name(), found->debug_string());
    // Combining a combined list with nothing gives it back unchanged.
    if (found->empty()) continue;
    ElementList::combine(accumulated, std::move(*found));
  }
  // An outcome with no elements is reported as no result, not as an empty list.
  if (accumulated.empty()) return std::nullopt;
  return accumulated;
}

}  // namespace sumlet
