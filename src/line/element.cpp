// SPDX-License-Identifier: MIT
#include "line/element.h"

namespace sumlet {

// Delegates to with_substr, so a whole-line element and one over part of a line are built alike:
// an empty Value and an AttrText with no marks over the given text.
Element Element::with_str(std::string_view line) { return with_substr(Substr::whole(line)); }

Element Element::with_substr(const Substr& substr) { return Element{Value(), AttrText{{}, substr}}; }

Element Element::with_decimal_in_substr(const Decimal& number, const Substr& substr) {
  return Element{Value().with_number(number), AttrText::with_substr_of_kind(substr, AttrKind::Number)};
}

std::string Element::debug_string() const {
  return "Element { value: " + value.debug_string() + ", attr_text: " + attr_text.debug_string() + " }";
}

}  // namespace sumlet
