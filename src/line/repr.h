// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace sumlet {

// Representation codes of a value's `repr` attribute: the form its number is shown in.
enum class Repr : std::int64_t { Dec = 0, Sci = 1, Bin = 2, Hex = 3, Oct = 4, Fraction = 5 };

}  // namespace sumlet
