// SPDX-License-Identifier: MIT
#include "matcher/split_operation_matcher.h"

#include <algorithm>

namespace sumlet {

Matches SplitOperationMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches found = matcher_->matches(list, position);
  // Erase-remove keeps the surviving matches in their original order.
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&list](const Match& match) {
                               // Rejects matches at index 0, matches ending at or past the last
                               // index, and matches right after an operator: in "3 / -2", the
                               // minus at 2 follows "/".
                               return match.start == 0 || match.end >= list.size() ||
                                      list.elements[match.start - 1].value.text(AttrKey::op) != nullptr;
                             }),
              found.end());
  return found;
}

}  // namespace sumlet
