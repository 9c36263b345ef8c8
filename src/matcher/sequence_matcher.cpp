#include "matcher/sequence_matcher.h"

namespace sumlet {

// Extending every partial match by one sub-matcher at a time yields the same order as
// a depth-first walk, with depth bounded by the number of sub-matchers.
std::vector<Match> SequenceMatcher::matches(const ElementList& list, std::size_t position) const {
  if (matchers_.empty()) return {Match{{}, position, position}};
  std::vector<Match> partial = matchers_.front()->matches(list, position);
  std::vector<Match> extended;
  for (auto matcher = matchers_.begin() + 1; matcher != matchers_.end() && !partial.empty(); ++matcher) {
    extended.clear();
    for (Match& head : partial) {
      std::vector<Match> tails = (*matcher)->matches(list, head.end);
      for (std::size_t i = 0; i < tails.size(); ++i) {
        Match joined = i + 1 == tails.size() ? std::move(head) : head;
        joined.merge(std::move(tails[i]));
        extended.push_back(std::move(joined));
      }
    }
    partial.swap(extended);
  }
  return partial;
}

}  // namespace sumlet
