/*
 * Collapses a whole line into one element: the first element's value, covering the text and marks
 * of every element. An empty list gives nothing.
 */
#include "eval/first_value.h"

namespace sumlet {

std::optional<ElementList> FirstValue::evaluate(const ElementList& list, const EvalContext&) const {
  std::optional<AttrText> text = list.attr_text_in_range(0, list.size());
  if (!text) return std::nullopt;
  return ElementList{{Element{list.elements.front().value, std::move(*text)}}};
}

}  // namespace sumlet
