// SPDX-License-Identifier: MIT
#include "matcher/decimal_matcher.h"

namespace sumlet {

bool DecimalMatcher::accepts(const Value& value) const { return value.number().has_value(); }

}  // namespace sumlet
