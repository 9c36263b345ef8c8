// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/leaf_matcher.h"

namespace sumlet {

// An element whose value names a unit.
class UnitMatcher final : public LeafMatcher {
 private:
  bool accepts(const Value& value) const override;
};

}  // namespace sumlet
