#include "matcher/operations_matcher.h"

#include <utility>

#include "matcher/operation_matcher.h"

namespace sumlet {

std::unique_ptr<OrMatcher> OperationsMatcher::any_of(std::vector<std::string> ops) {
  std::vector<std::unique_ptr<Matcher>> alternatives;
  alternatives.reserve(ops.size());
  for (std::string& op : ops) alternatives.push_back(std::make_unique<OperationMatcher>(std::move(op)));
  return std::make_unique<OrMatcher>(std::move(alternatives));
}

FinderMatcher OperationsMatcher::operations_finder(std::vector<std::string> ops) {
  return FinderMatcher(any_of(std::move(ops)));
}

}  // namespace sumlet
