// SPDX-License-Identifier: MIT
#include "matcher/leaf_matcher.h"

namespace sumlet {

Matches LeafMatcher::matches(const ElementList& list, std::size_t position) const {
  // Past the end of the list there is no match, and nothing is indexed.
  if (position >= list.size() || !accepts(list.elements[position].value)) return {};
  return {Match::leaf(position)};
}

}  // namespace sumlet
