// SPDX-License-Identifier: MIT
#include "pipeline/recognition/str_infuser.h"

namespace sumlet {

bool StrInfuser::evaluate(ElementList& list, const EvalContext&) const {
  if (list.empty()) return false;
  std::string_view line = list.elements.front().attr_text.substr.text;
  auto fresh = [line] { return AttrText{{}, Substr{line, 0, 0}}; };
  ElementList infused;
  infused.elements.reserve(list.size());
  AttrText pending = fresh();
  for (Element& element : list.elements) {
    pending.unite_range(element.attr_text.substr.start, element.attr_text.substr.len);
    AttrText::append_markup(pending, element.attr_text.attrs);
    if (!element.value.empty()) {
      infused.elements.push_back(Element{std::move(element.value), std::move(pending)});
      pending = fresh();
    }
  }
  if (pending.substr.len != 0) {
    if (infused.empty()) {
      infused.elements.push_back(Element{Value(), std::move(pending)});
    } else {
      AttrText& last = infused.elements.back().attr_text;
      last.unite_range(pending.substr.start, pending.substr.len);
      AttrText::append_markup(last, std::move(pending.attrs));
    }
  }
  // Nothing but empty stretches: the list stays as it was.
  if (infused.empty()) return false;
  list = std::move(infused);
  return true;
}

}  // namespace sumlet
