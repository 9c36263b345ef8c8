// SPDX-License-Identifier: MIT
#include "pipeline/stages/first_value.h"

namespace sumlet {

std::optional<ElementList> FirstValue::evaluate(const ElementList& list, const EvalContext&) const {
  // A lone element already is its line's first value over the whole range
  // (unless its range is empty away from the start, which would move). Nested
  // runs end on one element nearly always, and each copy would cost a list.
  if (list.size() == 1) {
    const Element& only = list.elements.front();
    if (!only.value.has_error() && (only.attr_text.substr.len != 0 || only.attr_text.substr.start == 0)) {
      return std::nullopt;
    }
  }
  std::optional<AttrText> text = list.attr_text_in_range(0, list.size());
  if (!text) return std::nullopt;
  return ElementList{{Element{list.elements.front().value, std::move(*text)}}};
}

}  // namespace sumlet
