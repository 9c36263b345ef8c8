// SPDX-License-Identifier: MIT
#include "matcher/decimal_unit_sequence_matcher.h"

#include <algorithm>

namespace sumlet {

namespace {

bool is_quantity(const Value& value) { return value.text(AttrKey::unit) != nullptr && value.number().has_value(); }

}  // namespace

// Every repetition is one element, so the longest run from a start is all the
// quantities that follow it: found in one scan, where listing every shorter
// repetition first would be quadratic in a long run.
Matches DecimalUnitSequenceMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches result;
  for (std::size_t at = position; at < list.size();) {
    std::size_t end = at;
    while (end < list.size() && is_quantity(list.elements[end].value)) ++end;
    if (end - at >= 2) {
      std::vector<ElementRun> quantities;
      quantities.reserve(end - at);
      for (std::size_t i = at; i < end; ++i) quantities.emplace_back(i, i + 1);
      Match run{{}, at, end};
      run.captures.emplace_back(kElementGroup, std::move(quantities));
      result.push_back(std::move(run));
    }
    at = std::max(at + 1, end);
  }
  return result;
}

}  // namespace sumlet
