// SPDX-License-Identifier: MIT
#include "pipeline/recognition/str_filler.h"

namespace sumlet {

std::optional<ElementList> StrFiller::evaluate(const ElementList& list, const EvalContext&) const {
  ElementList filled;
  if (list.empty()) return filled;
  filled.elements.reserve(2 * list.size() + 1);
  std::string_view line = list.elements.front().attr_text.substr.text;
  std::size_t end = 0;
  for (const Element& element : list.elements) {
    const Substr& range = element.attr_text.substr;
    if (end < range.start) filled.elements.push_back(Element::with_substr(Substr{line, end, range.start - end}));
    filled.elements.push_back(element);
    end = range.end();
  }
  if (end < line.size()) filled.elements.push_back(Element::with_substr(Substr{line, end, line.size() - end}));
  return filled;
}

}  // namespace sumlet
