// SPDX-License-Identifier: MIT
#include "matcher/repr_matcher.h"

namespace sumlet {

bool ReprMatcher::accepts(const Value& value) const { return value.integer(AttrKey::repr).has_value(); }

}  // namespace sumlet
