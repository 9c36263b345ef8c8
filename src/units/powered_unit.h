// SPDX-License-Identifier: MIT
#pragma once

#include "units/unit_info.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// The square and cubic forms of a length unit ("km" gives "km2" and "km3"),
// their phrases and formats from the "area" and "volume" templates. A ratio
// that overflows makes the form its own base; one below the decimal's
// resolution is 0.
UnitInfo square_unit(const Localizer& localizer, const UnitInfo& length);
UnitInfo volume_unit(const Localizer& localizer, const UnitInfo& length);

}  // namespace sumlet
