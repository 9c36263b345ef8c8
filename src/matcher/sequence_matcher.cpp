// SPDX-License-Identifier: MIT
#include "matcher/sequence_matcher.h"

#include <algorithm>

namespace sumlet {

std::size_t SequenceMatcher::parts_min_length() const {
  std::size_t total = 0;
  for (const auto& matcher : matchers_) total += matcher->min_length();
  return total;
}

// Extending every partial match by one sub-matcher at a time yields the same order as
// a depth-first walk, with depth bounded by the number of sub-matchers.
Matches SequenceMatcher::matches(const ElementList& list, std::size_t position) const {
  if (min_length_ > list.size() - std::min(position, list.size())) return {};
  if (matchers_.empty()) return {Match{{}, position, position}};
  Matches partial = matchers_.front()->matches(list, position);
  Matches extended;
  for (auto matcher = matchers_.begin() + 1; matcher != matchers_.end() && !partial.empty(); ++matcher) {
    extended.clear();
    for (Match& head : partial) {
      Matches tails = (*matcher)->matches(list, head.end);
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
