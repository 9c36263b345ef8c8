// SPDX-License-Identifier: MIT
#include "matcher/signed_number_matcher.h"

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operations_matcher.h"
#include "registries/op_keys.h"

namespace sumlet {

// One leaf accepts both sign keys, so the sign element is tested once instead of once per key.
SignedNumberMatcher::SignedNumberMatcher()
    : sequence_(matcher_list(OperationsMatcher::any_of({std::string(op_key::kSubtract), std::string(op_key::kAdd)}),
                             std::make_unique<DecimalMatcher>())) {}

// The element before the sign is never looked at, so the minus of "3 - 2" also matches here.
Matches SignedNumberMatcher::matches(const ElementList& list, std::size_t position) const {
  return sequence_.matches(list, position);
}

}  // namespace sumlet
