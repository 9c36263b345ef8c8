// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/leaf_matcher.h"

namespace sumlet {

// An element whose value records the numeral representation it was written in.
class ReprMatcher final : public LeafMatcher {
 private:
  bool accepts(const Value& value) const override;
};

}  // namespace sumlet
