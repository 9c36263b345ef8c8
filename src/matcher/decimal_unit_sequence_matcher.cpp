// SPDX-License-Identifier: MIT
#include "matcher/decimal_unit_sequence_matcher.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace sumlet {

namespace {

bool is_quantity(const Value& value) { return value.text(AttrKey::unit) != nullptr && value.number().has_value(); }

bool is_bare_number(const Value& value) { return value.number().has_value() && value.text(AttrKey::unit) == nullptr; }

// A larger unit, the smaller one a bare number after it is counted in, and
// how many of those make the larger: "5 ft 8" is a height, "1 ft 234" is not.
struct ImpliedUnit {
  std::string_view larger;
  const char* smaller;
  std::int64_t in_larger;
};

constexpr ImpliedUnit kImpliedUnits[] = {
    {"ft", "inch", 12},
};

const ImpliedUnit* implied_after(std::string_view unit) {
  for (const ImpliedUnit& implied : kImpliedUnits) {
    if (implied.larger == unit) return &implied;
  }
  return nullptr;
}

// A bare number after the run, before the end or an operator, in the unit the run's last implies.
bool ends_with_implied(const ElementList& list, std::size_t last_quantity) {
  const std::size_t after = last_quantity + 1;
  if (after >= list.size() || !is_bare_number(list.elements[after].value)) return false;
  if (after + 1 < list.size() && list.elements[after + 1].value.text(AttrKey::op) == nullptr) return false;
  const ImpliedUnit* implied = implied_after(*list.elements[last_quantity].value.text(AttrKey::unit));
  const Decimal count = *list.elements[after].value.number();
  return implied != nullptr && !count.is_negative() && count < Decimal::from_i64(implied->in_larger);
}

}  // namespace

const char* DecimalUnitSequenceMatcher::implied_unit_after(std::string_view unit) {
  const ImpliedUnit* implied = implied_after(unit);
  return implied == nullptr ? nullptr : implied->smaller;
}

// Every repetition is one element, so the longest run from a start is all the
// quantities that follow it: found in one scan, where listing every shorter
// repetition first would be quadratic in a long run.
Matches DecimalUnitSequenceMatcher::matches(const ElementList& list, std::size_t position) const {
  Matches result;
  for (std::size_t at = position; at < list.size();) {
    std::size_t end = at;
    while (end < list.size() && is_quantity(list.elements[end].value)) ++end;
    if (end > at && ends_with_implied(list, end - 1)) ++end;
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
