// SPDX-License-Identifier: MIT
#include "pipeline/nested_eval.h"

#include <iterator>
#include <vector>

namespace sumlet {

namespace {

using Elements = std::vector<Element>;

Elements moved_out(Elements& elements, std::size_t start, std::size_t end) {
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
  auto last = elements.begin() + static_cast<std::ptrdiff_t>(end);
  Elements part(std::make_move_iterator(first), std::make_move_iterator(last));
  elements.erase(first, last);
  return part;
}

void moved_in(Elements& elements, std::size_t at, Elements part) {
  elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(part.begin()),
                  std::make_move_iterator(part.end()));
}

}  // namespace

std::size_t evaluate_slice(ElementList& list, std::size_t start, std::size_t end, const EvalContext& context) {
  Elements& elements = list.elements;
  const std::size_t length = end - start;
  if (length == 0 || 2 * length < elements.size()) {
    ElementList slice{moved_out(elements, start, end)};
    context.evaluator.evaluate(slice, context);
    const std::size_t evaluated = slice.size();
    moved_in(elements, start, std::move(slice.elements));
    return start + evaluated;
  }
  Elements after = moved_out(elements, end, elements.size());
  Elements before = moved_out(elements, 0, start);
  context.evaluator.evaluate(list, context);
  const std::size_t evaluated = elements.size();
  moved_in(elements, 0, std::move(before));
  moved_in(elements, elements.size(), std::move(after));
  return start + evaluated;
}

}  // namespace sumlet
