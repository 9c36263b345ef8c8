// SPDX-License-Identifier: MIT
#include "matcher/finder_matcher.h"

#include <algorithm>

namespace sumlet {

Matches FinderMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches result;
  const std::size_t need = matcher_->min_length();
  // A start with fewer than need elements left is not tried, so the loop ends early; a need of 0
  // scans to the end.
  for (std::size_t at = position; at < list.size() && list.size() - at >= need;) {
    Matches found = matcher_->matches(list, at);
    Match* best = nullptr;
    for (Match& match : found) {
      // Using >= lets the last of equally long matches win.
      if (best == nullptr || match.end >= best->end) best = &match;
    }
    // Without a match the scan moves on one element; with one it resumes at its end, so matches
    // never overlap.
    std::size_t next = at + 1;
    if (best != nullptr) {
      // An empty match must not stall the scan.
      next = std::max(next, best->end);
      result.push_back(std::move(*best));
    }
    at = next;
  }
  return result;
}

}  // namespace sumlet
