// SPDX-License-Identifier: MIT
#include "matcher/scale_expression_matcher.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/text_attr_matcher.h"

namespace sumlet {

// A number, then an element with text under the scale key; since each part starts where the
// previous ended, nothing may sit between them.
ScaleExpressionMatcher::ScaleExpressionMatcher()
    : sequence_(matcher_list(std::make_unique<DecimalMatcher>(), std::make_unique<TextAttrMatcher>(AttrKey::scale))) {}

// Each combination the two parts produce comes back as its own match.
Matches ScaleExpressionMatcher::matches(const ElementList& list, std::size_t position) const {
  return sequence_.matches(list, position);
}

}  // namespace sumlet
