// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "matcher/matcher.h"

namespace sumlet {

// Runs of two or more adjacent numbers with units (5 ft 3 in), longest at each start,
// each element recorded as its own run under group id 1 so that the run can be added up.
class DecimalUnitSequenceMatcher final : public Matcher {
 public:
  static constexpr std::int64_t kElementGroup = 1;
  // The unit a bare number after a quantity in this unit is in, as heights are
  // written ("5 ft 8" is 5 ft 8 in); null for none.
  static const char* implied_unit_after(std::string_view unit);

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return 2; }
};

}  // namespace sumlet
