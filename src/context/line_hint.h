// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sumlet {

// Why a line may end without a value, in a form the user can act on; the
// calculator words it with the units as they are shown.
struct LineHint {
  enum class Reason { None, CannotAdd, CannotSubtract, DifferentKinds, CannotConvert, AmbiguousDate };
  Reason reason = Reason::None;
  // Catalogue names: the left operand's or the converted quantity's unit, then the other. For an ambiguous
  // date, the two days it could be, as the hint says them ("March 4").
  std::string first;
  std::string second;
};

}  // namespace sumlet
