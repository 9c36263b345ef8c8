// SPDX-License-Identifier: MIT
#include "matcher/prioritized_operation_matcher.h"

namespace sumlet {

bool PrioritizedOperationMatcher::accepts(const Value& value) const {
  // Elements with no operator name fail; only presence in the table counts, never the priority
  // value.
  const InternedText* op = value.name(AttrKey::op);
  return op != nullptr && priorities_.contains(*op);
}

}  // namespace sumlet
