// SPDX-License-Identifier: MIT
#include "matcher/operation_matcher.h"

#include <algorithm>

namespace sumlet {

// ops_ is engaged even for an empty list, and then no operator is accepted.
OperationMatcher::OperationMatcher(const std::vector<std::string>& ops) : ops_(std::in_place) {
  for (const std::string& op : ops) ops_->emplace_back(op);
}

bool OperationMatcher::accepts(const Value& value) const {
  const InternedText* op = value.name(AttrKey::op);
  // When ops_ is unset, any op name is accepted; otherwise the interned name must equal one
  // listed.
  return op != nullptr && (!ops_ || std::find(ops_->begin(), ops_->end(), *op) != ops_->end());
}

}  // namespace sumlet
