#include "matcher/split_operation_matcher.h"

namespace sumlet {

std::vector<Match> SplitOperationMatcher::matches(const ElementList& list, std::size_t position) const {
  std::vector<Match> found = matcher_->matches(list, position);
  std::erase_if(found, [&list](const Match& match) {
    return match.start == 0 || match.end >= list.size() ||
           list.elements[match.start - 1].value.text(AttrKey::op) != nullptr;
  });
  return found;
}

}  // namespace sumlet
