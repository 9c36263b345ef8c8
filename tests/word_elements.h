// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "line/element_list.h"

// Element lists for stage tests, one element per space-separated word of a line.
namespace sumlet::word_elements {

inline Value num(std::string_view digits) { return Value().with_number(*Decimal::parse(digits)); }
inline Value op(std::string_view name) { return Value().with_op(name); }

// The words of the line, carrying the given values in order.
inline ElementList over(std::string_view line, std::vector<Value> values) {
  ElementList list;
  std::size_t start = 0;
  for (Value& value : values) {
    std::size_t end = std::min(line.find(' ', start), line.size());
    list.elements.push_back(Element{std::move(value), AttrText{{}, Substr{line, start, end - start}}});
    start = end + 1;
  }
  return list;
}

// The number as its scale writes it; "(none)" without one.
inline std::string number_text(const Value& value) {
  std::optional<Decimal> number = value.number();
  return number ? number->to_string() : "(none)";
}

}  // namespace sumlet::word_elements
