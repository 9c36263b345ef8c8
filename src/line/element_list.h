// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "line/element_vector.h"

namespace sumlet {

// The ordered elements of one line. Positions are element indices and runs are
// half-open. The list enforces no order; stages keep elements in line order.
struct ElementList {
  ElementVector elements;

  static ElementList with_elements(std::vector<Element> elements);

  bool empty() const { return elements.empty(); }
  std::size_t size() const { return elements.size(); }

  // Copies of the elements in [start, end); empty when start >= end.
  ElementList element_list_in(std::size_t start, std::size_t end) const;
  // The union of the run's ranges with all their marks; absent when start is
  // not an index. Ends beyond the list use the elements that exist.
  std::optional<AttrText> attr_text_in_range(std::size_t start, std::size_t end) const;
  // Replaces [start, end) by the replacement's elements.
  void replace_elements(std::size_t start, std::size_t end, ElementList replacement);
  // Replaces [start, end) by one element carrying the value over the run's text.
  void replace_elements_with_value(std::size_t start, std::size_t end, Value value);

  // A value to put in place of the run [start, end).
  struct RunValue {
    std::size_t start;
    std::size_t end;
    Value value;
  };
  // The same as replace_elements_with_value for each run, from the right, but
  // in one pass, however many runs a long line has. Runs are disjoint and
  // given left to right.
  void replace_runs_with_values(std::vector<RunValue> runs);

  std::string debug_string() const;
};

}  // namespace sumlet
