// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "matcher/leaf_matcher.h"

namespace sumlet {

// An operator element whose operator has a priority in the table: a possible
// split point. One lookup per element, where an alternative of one matcher per
// operator would try them all.
class PrioritizedOperationMatcher final : public LeafMatcher {
 public:
  // The table must outlive the matcher.
  explicit PrioritizedOperationMatcher(const std::unordered_map<std::string, std::int64_t>& priorities)
      : priorities_(priorities) {}

 private:
  bool accepts(const Value& value) const override;

  const std::unordered_map<std::string, std::int64_t>& priorities_;
};

}  // namespace sumlet
