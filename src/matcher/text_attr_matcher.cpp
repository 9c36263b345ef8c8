// SPDX-License-Identifier: MIT
#include "matcher/text_attr_matcher.h"

namespace sumlet {

bool TextAttrMatcher::accepts(const Value& value) const { return value.text(key_) != nullptr; }

}  // namespace sumlet
