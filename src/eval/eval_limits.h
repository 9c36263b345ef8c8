#pragma once

#include <cstdint>

#include "element_list.h"

namespace sumlet {

// Lines nest evaluations (parentheses, each side of an operator) one level per
// group or operator. Beyond this depth a line answers an error rather than
// risk the stack or spend seconds on a pasted monster.
constexpr std::int64_t kMaxEvalLevel = 1000;

// One error element standing for the whole list.
inline ElementList too_deep(const ElementList& list) {
  AttrText text = list.attr_text_in_range(0, list.size()).value_or(AttrText{});
  return ElementList{{Element{Value::with_error(), std::move(text)}}};
}

}  // namespace sumlet
