#pragma once

#include <memory>
#include <string>
#include <vector>

#include "matcher/finder_matcher.h"
#include "matcher/or_matcher.h"

namespace sumlet {

// Patterns over the operator elements named in a list.
class OperationsMatcher {
 public:
  // An element holding any of the operators, one match per name that accepts it.
  static std::unique_ptr<OrMatcher> any_of(std::vector<std::string> ops);
  // Every such element from the position on, left to right.
  static FinderMatcher operations_finder(std::vector<std::string> ops);
};

}  // namespace sumlet
