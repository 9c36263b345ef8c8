/*
 * Keeps a line as an ordered list of elements, each a value with the stretch of the line it
 * covers, and edits it by index ranges. Range edits go through attr_text_in_range, which merges
 * the covered text and marks of a run so that the replacing element still spans all of it.
 * replace_elements splices one range in place, while replace_runs_with_values rebuilds the vector
 * once for many runs. combine merges two extractors' candidate lists into one list of
 * non-overlapping elements, chosen by priority and returned in line order.
 */
#include "element_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "text_join.h"

namespace sumlet {

ElementList ElementList::with_elements(std::vector<Element> elements) { return ElementList{std::move(elements)}; }

ElementList ElementList::element_list_in(std::size_t start, std::size_t end) const {
  // An empty or reversed range gives an empty list; end is not clamped here, so it must not pass
  // size().
  if (start >= end) return {};
  return ElementList{
      {elements.begin() + static_cast<std::ptrdiff_t>(start), elements.begin() + static_cast<std::ptrdiff_t>(end)}};
}

std::optional<AttrText> ElementList::attr_text_in_range(std::size_t start, std::size_t end) const {
  // Only a start beyond the list fails. end is clamped to size(), and end <= start gives an empty
  // span on the same line with no marks. Example: elements covering [0,1) and [4,6) give one text
  // covering [0,6), with both elements' marks in order.
  if (start >= elements.size()) return std::nullopt;
  AttrText result{{}, Substr{elements[start].attr_text.substr.text, 0, 0}};
  for (std::size_t i = start; i < end && i < elements.size(); ++i) {
    const AttrText& text = elements[i].attr_text;
    result.unite_range(text.substr.start, text.substr.len);
    result.attrs.insert(result.attrs.end(), text.attrs.begin(), text.attrs.end());
  }
  return result;
}

void ElementList::replace_elements(std::size_t start, std::size_t end, ElementList replacement) {
  // end is clamped but start is not, so start must be at most size(). An empty or reversed range
  // erases nothing and only inserts the replacement at start.
  end = std::min(end, elements.size());
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
  // erase returns the position the removed elements held, so the replacement lands exactly there.
  if (start < end) first = elements.erase(first, elements.begin() + static_cast<std::ptrdiff_t>(end));
  elements.insert(first, std::make_move_iterator(replacement.elements.begin()),
                  std::make_move_iterator(replacement.elements.end()));
}

void ElementList::replace_elements_with_value(std::size_t start, std::size_t end, Value value) {
  std::optional<AttrText> text = attr_text_in_range(start, end);
  if (!text) throw std::out_of_range("replace_elements_with_value: start beyond the list");
  Element element{std::move(value), std::move(*text)};
  replace_elements(start, end, ElementList{{std::move(element)}});
}

void ElementList::replace_runs_with_values(std::vector<RunValue> runs) {
  // Runs must be ascending and disjoint. Each run copies the untouched elements between the
  // previous run's end and its own start, then adds one element for the run.
  if (runs.empty()) return;
  std::vector<Element> replaced;
  replaced.reserve(elements.size());
  std::size_t copied = 0;
  for (RunValue& run : runs) {
    std::optional<AttrText> text = attr_text_in_range(run.start, run.end);
    if (!text) throw std::out_of_range("replace_runs_with_values: start beyond the list");
    replaced.insert(replaced.end(), std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(copied)),
                    std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(run.start)));
    replaced.push_back(Element{std::move(run.value), std::move(*text)});
    // Clamping to size() keeps the final copy in range when a run's end passes the list, and max
    // keeps copied at start for an empty run. Example: runs [1,3) and [4,5) on six elements copy
    // 0, replace 1-2, copy 3, replace 4 and copy 5, leaving five elements.
    copied = std::max(run.start, std::min(run.end, elements.size()));
  }
  replaced.insert(replaced.end(), std::make_move_iterator(elements.begin() + static_cast<std::ptrdiff_t>(copied)),
                  std::make_move_iterator(elements.end()));
  elements = std::move(replaced);
}

namespace {

// Elements without an integer priority attribute count as 0.
std::int64_t priority_of(const Element& e) { return e.value.integer(AttrKey::priority).value_or(0); }

// Accepted non-empty ranges as a map of the line's bytes: a candidate overlaps
// an accepted range exactly when one of its bytes is taken. Candidates arrive
// as two lists of disjoint ranges, so the bytes looked at stay linear in the
// line, and nothing is allocated per candidate.
class AcceptedRanges {
 public:
  // Sized to the end of the furthest candidate, so every candidate's bytes are in range.
  explicit AcceptedRanges(std::size_t line_end) : taken_(line_end, 0) {}
  bool overlaps(const Substr& r) const {
    auto first = taken_.begin() + static_cast<std::ptrdiff_t>(r.start);
    auto last = first + static_cast<std::ptrdiff_t>(r.len);
    // An empty range looks at no bytes, so it never overlaps and adding it claims nothing:
    // zero-length candidates are always kept.
    return std::find(first, last, 1) != last;
  }
  void add(const Substr& r) { std::fill_n(taken_.begin() + static_cast<std::ptrdiff_t>(r.start), r.len, 1); }

 private:
  std::vector<char> taken_;
};

}  // namespace

void ElementList::combine(ElementList& accumulated, ElementList incoming) {
  // The accumulated list's candidates come before the incoming ones in all, and the stable sort's
  // tie-break rests on that order.
  std::vector<Element> all = std::move(accumulated.elements);
  all.insert(all.end(), std::make_move_iterator(incoming.elements.begin()),
             std::make_move_iterator(incoming.elements.end()));
  struct Candidate {
    std::int64_t priority;
    std::size_t start;
    std::size_t index;
  };
  std::vector<Candidate> order;
  order.reserve(all.size());
  std::size_t line_end = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    order.push_back({priority_of(all[i]), all[i].attr_text.substr.start, i});
    line_end = std::max(line_end, all[i].attr_text.substr.end());
  }
  // Stable, so that among equals the candidate of the extractor consulted first wins.
  std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
    // Higher priority comes first; at equal priority the later-starting candidate is tried first.
    // Example: two priority-0 candidates covering [0,3) and [2,4): the one at 2 is accepted, and
    // the one at 0 is dropped because byte 2 is taken.
    return a.priority != b.priority ? a.priority > b.priority : a.start > b.start;
  });
  AcceptedRanges ranges(line_end);
  std::vector<Candidate> accepted;
  accepted.reserve(order.size());
  for (const Candidate& candidate : order) {
    const Substr& range = all[candidate.index].attr_text.substr;
    // Greedy: a candidate is kept only if none of its bytes is claimed by one kept before it.
    if (ranges.overlaps(range)) continue;
    ranges.add(range);
    accepted.push_back(candidate);
  }
  // This puts the result back in line order. Accepted non-empty ranges are disjoint, so only
  // zero-length ones can share a start.
  std::stable_sort(accepted.begin(), accepted.end(),
                   [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
  accumulated.elements.clear();
  accumulated.elements.reserve(accepted.size());
  for (const Candidate& candidate : accepted) accumulated.elements.push_back(std::move(all[candidate.index]));
}

std::string ElementList::debug_string() const {
  std::vector<std::string> pieces;
  for (const Element& element : elements) pieces.push_back(element.debug_string());
  return "ElementList { elements: [" + join(pieces, ", ") + "] }";
}

}  // namespace sumlet
