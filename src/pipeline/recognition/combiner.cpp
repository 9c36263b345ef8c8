// SPDX-License-Identifier: MIT
#include "pipeline/recognition/combiner.h"

#include "pipeline/recognition/candidate_merger.h"
#include "sumlet/logging.h"

namespace sumlet {

Combiner::Combiner(std::vector<std::unique_ptr<Extractor>> extractors) : extractors_(std::move(extractors)) {}

bool Combiner::evaluate(ElementList& list, const EvalContext& context) const {
  static const auto log = logger("sumlet::eval::combiner");
  // Overlaps are settled after each extractor, as candidates arrive: a later
  // extractor's candidate can then only displace what survived so far.
  CandidateMerger merger;
  for (const auto& extractor : extractors_) {
    std::optional<ElementList> found = extractor->extract(list, context);
    if (!found) continue;
    // Sizes only: the elements carry the user's text, which never goes into a log.
    if (log->should_log(spdlog::level::debug)) log->debug("{}: {} elements", extractor->type_name(), found->size());
    if (found->empty()) continue;
    merger.add(std::move(*found));
    merger.resolve();
  }
  ElementList combined = merger.take();
  if (combined.empty()) return false;
  list = std::move(combined);
  return true;
}

}  // namespace sumlet
