// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "line/element_list.h"

namespace sumlet {

// (text, value, byte offset): the value as its number, "op NAME", its debug form, or "" when empty.
using Piece = std::tuple<std::string, std::string, std::size_t>;

inline std::vector<Piece> pieces(const ElementList& list) {
  std::vector<Piece> out;
  for (const Element& e : list.elements) {
    std::string value;
    if (auto number = e.value.number()) {
      value = number->to_string();
    } else if (const std::string* op = e.value.text(AttrKey::op)) {
      value = "op " + *op;
    } else if (!e.value.empty()) {
      value = e.value.debug_string();
    }
    out.emplace_back(std::string(e.attr_text.substr.str()), value, e.attr_text.substr.start);
  }
  return out;
}

}  // namespace sumlet
