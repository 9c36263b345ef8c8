// SPDX-License-Identifier: MIT
#include "matcher/func_expression_matcher.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/text_attr_matcher.h"

namespace sumlet {

// The sequence is an element with a func text attribute followed by one holding a number.
FuncExpressionMatcher::FuncExpressionMatcher()
    : sequence_(matcher_list(std::make_unique<TextAttrMatcher>(AttrKey::func), std::make_unique<DecimalMatcher>())) {}

Matches FuncExpressionMatcher::matches(const ElementList& list, std::size_t position) const {
  // Reports the sequence's matches unchanged.
  return sequence_.matches(list, position);
}

}  // namespace sumlet
