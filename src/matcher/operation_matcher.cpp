#include "matcher/operation_matcher.h"

namespace sumlet {

bool OperationMatcher::accepts(const Value& value) const {
  const std::string* op = value.text(AttrKey::op);
  return op != nullptr && (!op_ || *op == *op_);
}

}  // namespace sumlet
