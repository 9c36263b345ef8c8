// SPDX-License-Identifier: MIT
#include "matcher/operations_matcher.h"

#include <utility>

#include "matcher/operation_matcher.h"

namespace sumlet {

// One OperationMatcher holds the whole list, so each element gets a single test against all names.
std::unique_ptr<Matcher> OperationsMatcher::any_of(const std::vector<std::string>& ops) {
  return std::make_unique<OperationMatcher>(ops);
}

// The finder wraps that single leaf instead of a list of alternatives.
FinderMatcher OperationsMatcher::operations_finder(const std::vector<std::string>& ops) {
  return FinderMatcher(any_of(ops));
}

}  // namespace sumlet
