// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "matcher/finder_matcher.h"

namespace sumlet {

// Patterns over the operator elements named in a list.
class OperationsMatcher {
 public:
  // An element holding any of the operators: one match, as only one name can accept it.
  static std::unique_ptr<Matcher> any_of(const std::vector<std::string>& ops);
  // Every such element from the position on, left to right.
  static FinderMatcher operations_finder(const std::vector<std::string>& ops);
};

}  // namespace sumlet
