// SPDX-License-Identifier: MIT
#include "pipeline/recognition/str_infuser.h"

namespace sumlet {

bool StrInfuser::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  std::string_view line = list.elements.front().attr_text.substr.text;
  auto fresh = [line] { return AttrText{{}, Substr{line, 0, 0}}; };
  // In place: every element written takes at least one read, so the write
  // position never passes the one being read.
  ElementVector& elements = list.elements;
  std::size_t written = 0;
  std::size_t gap_start = 0;  // the end of the element before
  AttrText pending = fresh();
  for (Element& element : elements) {
    const Substr range = element.attr_text.substr;
    if (gap_start < range.start) pending.unite_range(gap_start, range.start - gap_start);
    gap_start = range.end();
    pending.unite_range(range.start, range.len);
    AttrText::append_markup(pending, element.attr_text.attrs);
    if (!element.value.empty()) {
      elements[written++] = Element{std::move(element.value), std::move(pending)};
      pending = fresh();
    }
  }
  if (gap_start < line.size()) pending.unite_range(gap_start, line.size() - gap_start);
  if (written == 0) {
    // Nothing but text: the list stays as it was, or one text element over the line.
    if (pending.substr.len == 0) return false;
    elements.clear();
    elements.push_back(Element{Value(), std::move(pending)});
    return true;
  }
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(written), elements.end());
  if (pending.substr.len != 0) {
    AttrText& last = elements.back().attr_text;
    last.unite_range(pending.substr.start, pending.substr.len);
    AttrText::append_markup(last, std::move(pending.attrs));
  }
  return true;
}

}  // namespace sumlet
