// SPDX-License-Identifier: MIT
#include "and_matcher.h"

#include <algorithm>

namespace sumlet {

// Zero with no sub-matchers.
std::size_t AndMatcher::parts_min_length() const {
  std::size_t longest = 0;
  for (const auto& matcher : matchers_) longest = std::max(longest, matcher->min_length());
  return longest;
}

// An empty answer from any sub-matcher empties the whole result. Otherwise matches are gathered in
// sub-matcher order, dropping any equal to one already gathered.
Matches AndMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches result;
  for (const auto& matcher : matchers_) {
    Matches found = matcher->matches(list, position);
    if (found.empty()) return {};
    for (Match& match : found) {
      if (std::find(result.begin(), result.end(), match) == result.end()) result.push_back(std::move(match));
    }
  }
  return result;
}

}  // namespace sumlet
