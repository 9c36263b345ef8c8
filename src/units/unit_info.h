// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "number/decimal.h"
#include "units/ratio_value_converter.h"
#include "units/unit_manager.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Everything needed to register one unit, kept only while the catalogue is
// built. Localized and built-in entries stay apart because prefixed and
// powered forms derive each from its own kind.
struct UnitInfo {
  std::string name;
  std::string base;                        // the unit's own name when it is a base
  Decimal ratio;                           // base units in one of this unit, times the divisor
  Decimal divisor = Decimal::from_i64(1);  // 180 for the degree, whose ratio is π / 180
  std::string format;
  std::vector<std::string> variants;
  std::optional<std::string> loc_format;
  std::vector<std::string> loc_variants;
  // Spellings a prefix's symbol is joined to ("l" gives "ml"), from "<key>.symbols".
  std::vector<std::string> symbol_variants;
};

// Reads "<key>.format" and "<key>.variants" from both tables, "<key>.symbols" from the built-in one. Throws
// std::logic_error when the built-in table has no format for the key.
UnitInfo build_unit_info(const Localizer& localizer, std::string name, std::string base, const Decimal& ratio,
                         std::string_view key);
UnitInfo build_unit_info(const Localizer& localizer, std::string name, std::string base, const Decimal& ratio,
                         const Decimal& divisor, std::string_view key);

// Localized format and phrases take precedence, so a localization never loses
// a phrase to the same unit's built-in list.
void add_unit_info(const UnitInfo& info, UnitManager& units, RatioValueConverter& ratios);

// A derived form whose ratio overflowed becomes a base of its own, so it
// converts to nothing rather than stopping start-up.
void set_ratio_or_own_base(UnitInfo& info, const std::optional<Decimal>& ratio);

// The built-in table is part of the program, so a missing entry is a defect:
// throws std::logic_error.
std::string required_builtin_string(const Localizer& localizer, std::string_view key);

}  // namespace sumlet
