#include "element_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace sumlet {

ElementList ElementList::with_elements(std::vector<Element> elements) { return ElementList{std::move(elements)}; }

ElementList ElementList::element_list_in(std::size_t start, std::size_t end) const {
  if (start >= end) return {};
  return ElementList{
      {elements.begin() + static_cast<std::ptrdiff_t>(start), elements.begin() + static_cast<std::ptrdiff_t>(end)}};
}

std::optional<AttrText> ElementList::attr_text_in_range(std::size_t start, std::size_t end) const {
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
  end = std::min(end, elements.size());
  auto first = elements.begin() + static_cast<std::ptrdiff_t>(start);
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

namespace {

std::int64_t priority_of(const Element& e) { return e.value.integer(AttrKey::priority).value_or(0); }

// Either range holds the first or the last character of the other.
bool overlaps(const Substr& a, const Substr& b) {
  if (a.len == 0 || b.len == 0) return false;
  auto inside = [](std::size_t at, const Substr& r) { return at >= r.start && at < r.end(); };
  return inside(a.start, b) || inside(a.end() - 1, b) || inside(b.start, a) || inside(b.end() - 1, a);
}

}  // namespace

void ElementList::combine(ElementList& accumulated, ElementList incoming) {
  std::vector<Element> all = std::move(accumulated.elements);
  all.insert(all.end(), std::make_move_iterator(incoming.elements.begin()),
             std::make_move_iterator(incoming.elements.end()));
  // Stable, so that among equals the candidate of the extractor consulted first wins.
  std::stable_sort(all.begin(), all.end(), [](const Element& a, const Element& b) {
    std::int64_t pa = priority_of(a);
    std::int64_t pb = priority_of(b);
    if (pa != pb) return pa > pb;
    return a.attr_text.substr.start > b.attr_text.substr.start;
  });
  std::vector<Element> accepted;
  for (Element& candidate : all) {
    bool blocked = std::any_of(accepted.begin(), accepted.end(), [&](const Element& kept) {
      return overlaps(kept.attr_text.substr, candidate.attr_text.substr);
    });
    if (!blocked) accepted.push_back(std::move(candidate));
  }
  std::stable_sort(accepted.begin(), accepted.end(), [](const Element& a, const Element& b) {
    return a.attr_text.substr.start < b.attr_text.substr.start;
  });
  accumulated.elements = std::move(accepted);
}

std::string ElementList::debug_string() const {
  std::string out = "ElementList { elements: [";
  for (std::size_t i = 0; i < elements.size(); ++i) out += (i == 0 ? "" : ", ") + elements[i].debug_string();
  return out + "] }";
}

}  // namespace sumlet
