/*
 * Runs each sub-matcher at the same position and joins their matches in sub-matcher order. With no
 * sub-matchers, or when none matches, the result is empty.
 */
#include "matcher/or_matcher.h"

#include <iterator>

namespace sumlet {

std::vector<Match> OrMatcher::matches(const ElementList& list, std::size_t position) const {
  std::vector<Match> result;
  for (const auto& matcher : matchers_) {
    std::vector<Match> found = matcher->matches(list, position);
    // Until something has been collected, the whole vector is moved in rather than appended
    // element by element.
    if (result.empty()) {
      result = std::move(found);
    } else {
      result.insert(result.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  return result;
}

}  // namespace sumlet
