// SPDX-License-Identifier: MIT
#include "matcher/unit_matcher.h"

namespace sumlet {

bool UnitMatcher::accepts(const Value& value) const { return value.text(AttrKey::unit) != nullptr; }

}  // namespace sumlet
