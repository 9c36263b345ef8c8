// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "units/ratio_value_converter.h"
#include "units/unit_manager.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Registers the percent unit and every unit that converts by a ratio, with
// their phrases, formats and ratios. Temperatures and currencies register
// themselves later into the same registry. Throws std::logic_error when the
// built-in vocabulary lacks an entry the catalogue needs.
void add_units(const Localizer& localizer, UnitManager& units, RatioValueConverter& ratios);

// The vocabulary's keys of the units' spellings that are everyday words
// ("<key>.everyday": "day", "point"), units only beside a number.
std::vector<std::string> everyday_word_keys();

}  // namespace sumlet
