// SPDX-License-Identifier: MIT
#include "pipeline/stages/first_value.h"

namespace sumlet {

bool FirstValue::evaluate(ElementList& list, const EvalContext&) const {
  // A lone element already is its line's first value over the whole range
  // (unless its range is empty away from the start, which would move). Nested
  // runs end on one element nearly always: nothing to rewrite.
  if (list.size() == 1) {
    const Element& only = list.elements.front();
    if (!only.value.has_error() && (only.attr_text.substr.len != 0 || only.attr_text.substr.start == 0)) {
      return false;
    }
  }
  if (list.empty()) return false;
  list.replace_elements_with_value(0, list.size(), std::move(list.elements.front().value));
  return true;
}

}  // namespace sumlet
