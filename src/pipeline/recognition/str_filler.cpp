// SPDX-License-Identifier: MIT
#include "pipeline/recognition/str_filler.h"

namespace sumlet {

bool StrFiller::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  ElementList filled;
  // Each element may get one gap before it, plus one trailing gap: 2n+1 at most.
  filled.elements.reserve(2 * list.size() + 1);
  std::string_view line = list.elements.front().attr_text.substr.text;
  std::size_t end = 0;
  for (Element& element : list.elements) {
    const Substr range = element.attr_text.substr;
    // Gaps come from offsets taken in list order. For "ab 12 cd" with 12 at 3..5, the result is
    // text 0..3, then 12, then text 5..8.
    if (end < range.start) filled.elements.push_back(Element::with_substr(Substr{line, end, range.start - end}));
    filled.elements.push_back(std::move(element));
    end = range.end();
  }
  // Text after the last element becomes one more element.
  if (end < line.size()) filled.elements.push_back(Element::with_substr(Substr{line, end, line.size() - end}));
  list = std::move(filled);
  return true;
}

}  // namespace sumlet
