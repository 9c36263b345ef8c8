// SPDX-License-Identifier: MIT
#pragma once

#include "line/element_list.h"

namespace sumlet {

// Replaces the list by one error element covering all of it: the line has no
// value. Always true, what a stage answers for a list it changed. Not
// inlined: the stages that call it recurse once per nesting level, and its
// temporaries would otherwise enlarge every one of their frames.
[[gnu::noinline]] inline bool fail_line(ElementList& list) {
  AttrText text = list.attr_text_in_range(0, list.size()).value_or(AttrText{});
  list.elements.clear();
  list.elements.push_back(Element{Value::with_error(), std::move(text)});
  return true;
}

}  // namespace sumlet
