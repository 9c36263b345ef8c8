// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "matcher/leaf_matcher.h"
#include "registries/op_manager.h"

namespace sumlet {

// An operator element whose operator has a priority in the table: a possible
// split point. One lookup per element, where an alternative of one matcher per
// operator would try them all.
class PrioritizedOperationMatcher final : public LeafMatcher {
 public:
  // The table must outlive the matcher.
  explicit PrioritizedOperationMatcher(const OpPriorities& priorities) : priorities_(priorities) {}

 private:
  bool accepts(const Value& value) const override;

  const OpPriorities& priorities_;
};

}  // namespace sumlet
