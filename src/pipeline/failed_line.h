// SPDX-License-Identifier: MIT
#pragma once

#include "line/element_list.h"

namespace sumlet {

// One error element covering the whole list: the line has no value. Not
// inlined: the stages that call it recurse once per nesting level, and its
// temporaries would otherwise enlarge every one of their frames.
[[gnu::noinline]] inline ElementList failed_line(const ElementList& list) {
  AttrText text = list.attr_text_in_range(0, list.size()).value_or(AttrText{});
  return ElementList{{Element{Value::with_error(), std::move(text)}}};
}

}  // namespace sumlet
