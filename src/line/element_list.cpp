// SPDX-License-Identifier: MIT
#include "line/element_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "base/text_join.h"

namespace sumlet {

ElementList ElementList::with_elements(std::vector<Element> elements) {
  return ElementList{ElementVector(std::move(elements))};
}

ElementList ElementList::element_list_in(std::size_t start, std::size_t end) const {
  // An empty or reversed range gives an empty list instead of an invalid iterator pair; end is not
  // clamped here, so it must not exceed size().
  if (start >= end) return {};
  return ElementList{
      {elements.begin() + static_cast<std::ptrdiff_t>(start), elements.begin() + static_cast<std::ptrdiff_t>(end)}};
}

std::optional<AttrText> ElementList::attr_text_in_range(std::size_t start, std::size_t end) const {
  if (start >= elements.size()) return std::nullopt;
  // The result starts as an empty Substr over the first element's text and absorbs each element of
  // the run, so with end <= start it stays empty.
  AttrText result{{}, Substr{elements[start].attr_text.substr.text, 0, 0}};
  for (std::size_t i = start; i < end && i < elements.size(); ++i) result.absorb(elements[i].attr_text);
  return result;
}

void ElementList::replace_elements(std::size_t start, std::size_t end, ElementList replacement) {
  end = std::min(end, elements.size());
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
  // erase returns the slot after the removed run, where the replacement must go; when start >= end
  // nothing is erased and the replacement is inserted before start.
  if (start < end) first = elements.erase(first, elements.begin() + static_cast<std::ptrdiff_t>(end));
  elements.insert(first, std::make_move_iterator(replacement.elements.begin()),
                  std::make_move_iterator(replacement.elements.end()));
}

void ElementList::replace_elements_with_value(std::size_t start, std::size_t end, Value value) {
  std::optional<AttrText> text = attr_text_in_range(start, end);
  // attr_text_in_range is absent only when start is past the last element, so this throws before
  // the list changes.
  if (!text) throw std::out_of_range("replace_elements_with_value: start beyond the list");
  Element element{std::move(value), std::move(*text)};
  // In place: the run's first slot takes the element, the rest close up.
  end = std::min(end, elements.size());
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
  // An empty run has no slot to take, so its element is inserted before start.
  if (end <= start) {
    elements.insert(first, std::move(element));
    return;
  }
  *first = std::move(element);
  elements.erase(first + 1, elements.begin() + static_cast<std::ptrdiff_t>(end));
}

void ElementList::replace_runs_with_values(std::vector<RunValue> runs) {
  if (runs.empty()) return;
  // Compacted in place: each run's text is read before anything is moved over
  // it, since the write position never passes the read position.
  std::size_t written = 0;
  std::size_t read = 0;
  auto move_down = [&](std::size_t to) {
    for (; read < to; ++read, ++written) {
      if (written != read) elements[written] = std::move(elements[read]);
    }
  };
  for (RunValue& run : runs) {
    if (run.start >= elements.size()) throw std::out_of_range("replace_runs_with_values: start beyond the list");
    move_down(run.start);
    // Never absent here: start was checked to be an index just above.
    AttrText text = *attr_text_in_range(run.start, run.end);
    if (run.end > run.start) {
      elements[written] = Element{std::move(run.value), std::move(text)};
      ++written;
      // Clamped so a run ending past the list consumes only the elements that exist.
      read = std::min(run.end, elements.size());
    } else {
      // An empty run inserts its element: rare enough to pay a shift.
      elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(written),
                      Element{std::move(run.value), std::move(text)});
      ++written;
      // The insert pushed every unread element one slot right, so read must follow them.
      ++read;
    }
  }
  move_down(elements.size());
  // The slots past written hold moved-from elements left by compaction.
  elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(written), elements.end());
}

std::string ElementList::debug_string() const {
  std::vector<std::string> pieces;
  for (const Element& element : elements) pieces.push_back(element.debug_string());
  return "ElementList { elements: [" + join(pieces, ", ") + "] }";
}

}  // namespace sumlet
