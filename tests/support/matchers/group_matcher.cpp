// SPDX-License-Identifier: MIT
#include "group_matcher.h"

namespace sumlet {

// Each match gets a run under id_ spanning its own start to its end.
Matches GroupMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches found = matcher_->matches(list, position);
  for (Match& match : found) match.add_run(id_, {match.start, match.end});
  return found;
}

}  // namespace sumlet
