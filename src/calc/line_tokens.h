// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "line/element.h"
#include "line/element_list.h"
#include "sumlet/calc_request.h"

namespace sumlet {

// What the stretches of `text` that went into `result` were read as. `parsed` is the text's element list
// before evaluation, which still knows each mark's value; `offset` places the text in its line. A text whose
// result has no value is a comment as a whole, and the words before a value that end with ":" are its label.
std::vector<LineToken> line_tokens(std::string_view text, const ElementList& parsed, const Element& result,
                                   std::size_t offset, const std::function<bool(std::string_view phrase)>& is_currency);

}  // namespace sumlet
