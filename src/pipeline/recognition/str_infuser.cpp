// SPDX-License-Identifier: MIT
#include "pipeline/recognition/str_infuser.h"

namespace sumlet {

bool StrInfuser::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  std::string_view line = list.elements.front().attr_text.substr.text;
  auto fresh = [line] { return AttrText{{}, Substr{line, 0, 0}}; };
  // In place: every element written takes at least one read, so the write
  // position never passes the one being read.
  std::vector<Element>& elements = list.elements;
  std::size_t written = 0;
  AttrText pending = fresh();
  for (Element& element : elements) {
    pending.unite_range(element.attr_text.substr.start, element.attr_text.substr.len);
    AttrText::append_markup(pending, element.attr_text.attrs);
    if (!element.value.empty()) {
      elements[written++] = Element{std::move(element.value), std::move(pending)};
      pending = fresh();
    }
  }
  if (written == 0) {
    // Nothing but empty stretches: the list stays as it was.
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
