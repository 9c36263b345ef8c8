/*
 * Matches only when every sub-matcher matches at the same position, pooling all their matches in
 * order of first appearance.
 */
#include "matcher/and_matcher.h"

#include <algorithm>

namespace sumlet {

std::vector<Match> AndMatcher::matches(const ElementList& list, std::size_t position) const {
  std::vector<Match> result;
  for (const auto& matcher : matchers_) {
    std::vector<Match> found = matcher->matches(list, position);
    // One failing sub-matcher discards everything collected so far; with no sub-matchers the
    // result is empty.
    if (found.empty()) return {};
    for (Match& match : found) {
      // Repeats are found by Match equality.
      if (std::find(result.begin(), result.end(), match) == result.end()) result.push_back(std::move(match));
    }
  }
  return result;
}

}  // namespace sumlet
