// SPDX-License-Identifier: MIT
#include "matcher/repr_conversion_matcher.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operations_matcher.h"
#include "matcher/repr_matcher.h"
#include "registries/op_keys.h"

namespace sumlet {

// Three parts back to back: a number, an operator leaf that accepts only the conversion key, and
// an element carrying a representation.
ReprConversionMatcher::ReprConversionMatcher()
    : sequence_(matcher_list(std::make_unique<DecimalMatcher>(),
                             OperationsMatcher::any_of({std::string(op_key::kConvert)}),
                             std::make_unique<ReprMatcher>())) {}

// Positions with fewer remaining elements than the sequence's minimum length give no matches,
// before any part is tried.
Matches ReprConversionMatcher::matches(const ElementList& list, std::size_t position) const {
  return sequence_.matches(list, position);
}

}  // namespace sumlet
