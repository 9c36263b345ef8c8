// SPDX-License-Identifier: MIT
#include "or_matcher.h"

#include <algorithm>
#include <iterator>

namespace sumlet {

// Zero with no sub-matchers, otherwise the smallest. For example, parts of length 3 and 1 give 1.
std::size_t OrMatcher::parts_min_length() const {
  std::size_t shortest = 0;
  for (std::size_t i = 0; i < matchers_.size(); ++i) {
    shortest = i == 0 ? matchers_[i]->min_length() : std::min(shortest, matchers_[i]->min_length());
  }
  return shortest;
}

Matches OrMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches result;
  for (const auto& matcher : matchers_) {
    Matches found = matcher->matches(list, position);
    // The first answer is moved in whole and later ones are appended, so order follows the
    // sub-matchers and repeats stay.
    if (result.empty()) {
      result = std::move(found);
    } else {
      result.insert(result.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  }
  return result;
}

}  // namespace sumlet
