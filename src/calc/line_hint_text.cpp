// SPDX-License-Identifier: MIT
#include "calc/line_hint_text.h"

namespace sumlet {

std::optional<std::string> hint_text(const LineHint& hint, const Formatter& formatter) {
  // For an ambiguous date, the two readings are taken as they are. Every other reason holds two
  // unit names, which are shown through unit_symbol.
  if (hint.reason == LineHint::Reason::AmbiguousDate) return "could be " + hint.first + " or " + hint.second;
  const std::string unit = formatter.unit_symbol(hint.first);
  const std::string other = formatter.unit_symbol(hint.second);
  switch (hint.reason) {
    case LineHint::Reason::None:
      return std::nullopt;
    case LineHint::Reason::CannotAdd:
      return unit + " and " + other + " cannot be added";
    case LineHint::Reason::CannotSubtract:
      // The second name comes first in this message, so first "km" and second "kg" read "kg cannot
      // be taken from km".
      return other + " cannot be taken from " + unit;
    case LineHint::Reason::DifferentKinds:
      return unit + " and " + other + " are different kinds";
    case LineHint::Reason::CannotConvert:
      return unit + " cannot be converted to " + other;
    case LineHint::Reason::AmbiguousDate:
      break;
  }
  return std::nullopt;
}

}  // namespace sumlet
