// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "units/unit_info.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// One SI or IEC prefix. Its word and the symbol users see come from the
// vocabulary under "<name>.prefix" and "<name>.symbol"; `symbol` here only
// builds internal names.
struct SiPrefix {
  std::string_view name;
  std::string_view symbol;
  std::int64_t exponent;  // of 10 for SI, of 1024 for IEC

  static std::span<const SiPrefix> all();
  static std::span<const SiPrefix> iec_all();
};

// The prefixed form of a unit: symbol joined to name and format, the prefix
// word to each phrase. An SI ratio that overflows makes the form its own base.
UnitInfo si_unit(const Localizer& localizer, const UnitInfo& unit, const SiPrefix& prefix);
UnitInfo iec_unit(const Localizer& localizer, const UnitInfo& unit, const SiPrefix& prefix);

// The 20 SI or 8 IEC forms, smallest first.
std::vector<UnitInfo> si_units_for(const Localizer& localizer, const UnitInfo& unit);
std::vector<UnitInfo> iec_units_for(const Localizer& localizer, const UnitInfo& unit);

}  // namespace sumlet
