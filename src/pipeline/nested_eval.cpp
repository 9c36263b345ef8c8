// SPDX-License-Identifier: MIT
#include "pipeline/nested_eval.h"

#include <iterator>
#include <vector>

namespace sumlet {

namespace {

using Elements = ElementVector;

Elements moved_out(Elements& elements, std::size_t start, std::size_t end) {
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
  auto last = elements.begin() + static_cast<std::ptrdiff_t>(end);
  Elements part(std::make_move_iterator(first), std::make_move_iterator(last));
  elements.erase(first, last);
  return part;
}

}  // namespace

std::size_t evaluate_slice(ElementList& list, std::size_t start, std::size_t end, const EvalContext& context) {
  Elements& elements = list.elements;
  const std::size_t length = end - start;
  // A slice under half the list is moved out and evaluated alone (size 10, slice [2,5): 6 < 10).
  // An empty slice also goes this way, so the pipeline sees an empty list.
  if (length == 0 || 2 * length < elements.size()) {
    ElementList slice{moved_out(elements, start, end)};
    context.evaluator.evaluate(slice, context);
    const std::size_t evaluated = slice.size();
    list.replace_elements(start, start, std::move(slice));
    return start + evaluated;
  }
  // Otherwise the neighbours are moved aside and the list itself is evaluated. The tail goes
  // first, so removing it leaves start a valid index.
  ElementList after{moved_out(elements, end, elements.size())};
  ElementList before{moved_out(elements, 0, start)};
  context.evaluator.evaluate(list, context);
  const std::size_t evaluated = elements.size();
  list.replace_elements(0, 0, std::move(before));
  // After the prefix is back, elements.size() is the end of the evaluated part, where the tail
  // goes.
  list.replace_elements(elements.size(), elements.size(), std::move(after));
  return start + evaluated;
}

}  // namespace sumlet
