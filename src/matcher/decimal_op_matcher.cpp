// SPDX-License-Identifier: MIT
#include "matcher/decimal_op_matcher.h"

#include <utility>

#include "matcher/decimal_matcher.h"
#include "matcher/matcher_list.h"
#include "matcher/operations_matcher.h"

namespace sumlet {

// Private: instances are built only through with_ops.
DecimalOpMatcher::DecimalOpMatcher(SequenceMatcher sequence) : sequence_(std::move(sequence)) {}

DecimalOpMatcher DecimalOpMatcher::with_ops(std::vector<std::string> ops) {
  // A three-element sequence of number, operator and number; the middle element must satisfy
  // OperationsMatcher::any_of(ops).
  return DecimalOpMatcher(SequenceMatcher(matcher_list(
      std::make_unique<DecimalMatcher>(), OperationsMatcher::any_of(ops), std::make_unique<DecimalMatcher>())));
}

Matches DecimalOpMatcher::matches(const ElementList& list, std::size_t position) const {
  // Hands the sequence's matches back unchanged, so matches and min_length describe the same
  // pattern.
  return sequence_.matches(list, position);
}

}  // namespace sumlet
