// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "line/interned_text.h"
#include "matcher/leaf_matcher.h"

namespace sumlet {

// An operator element; with names, only an operator of those, compared by
// interned handle (equal texts share one). One leaf for a whole list of
// names: an alternative per name would test every name in turn and collect
// their results at every position.
class OperationMatcher final : public LeafMatcher {
 public:
  OperationMatcher() = default;
  explicit OperationMatcher(const std::vector<std::string>& ops);

 private:
  bool accepts(const Value& value) const override;

  std::optional<std::vector<InternedText>> ops_;  // absent: any operator
};

}  // namespace sumlet
