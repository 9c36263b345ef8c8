// SPDX-License-Identifier: MIT
#include "line/attr_text.h"

#include <algorithm>

#include "base/text_join.h"

namespace sumlet {

// The array is indexed by the enum's underlying value, so the names must stay in the order of
// AttrKind.
std::string_view attr_kind_name(AttrKind kind) {
  static constexpr std::string_view kNames[] = {"Number", "Op", "Unit", "Func", "Var"};
  return kNames[static_cast<std::size_t>(kind)];
}

AttrText AttrText::with_substr_of_kind(const Substr& substr, AttrKind kind) {
  // Offsets are narrowed to the 32 bits that AttrRange keeps.
  return AttrText{{AttrRange{static_cast<std::uint32_t>(substr.start), static_cast<std::uint32_t>(substr.len), kind}},
                  substr};
}

void AttrText::append_markup(AttrText& text, const AttrMarks& marks) { text.attrs.append(marks.begin(), marks.end()); }

void AttrText::unite_range(std::size_t start, std::size_t len) {
  if (len == 0) return;
  // An empty current range is replaced outright, whatever its start. Otherwise the result is the
  // hull of both: covering [2,5) and uniting start 7, len 2 gives [2,9).
  if (substr.len == 0) {
    substr.start = start;
    substr.len = len;
    return;
  }
  std::size_t new_start = std::min(substr.start, start);
  std::size_t new_end = std::max(substr.end(), start + len);
  substr.start = new_start;
  substr.len = new_end - new_start;
}

void AttrText::absorb(const AttrText& other) {
  unite_range(other.substr.start, other.substr.len);
  attrs.append(other.attrs.begin(), other.attrs.end());
}

void AttrText::absorb_before(const AttrText& other) {
  unite_range(other.substr.start, other.substr.len);
  attrs.prepend(other.attrs.begin(), other.attrs.end());
}

std::string AttrText::debug_string() const {
  std::vector<std::string> pieces;
  // Slices are taken at absolute line offsets, as marks store them.
  auto quoted = [this](std::size_t from, std::size_t to) {
    return "\"" + std::string(substr.text.substr(from, to - from)) + "\"";
  };
  std::size_t cursor = substr.start;
  for (const AttrRange& mark : attrs) {
    // Text between marks is shown quoted, without a kind. The cursor never moves back, so
    // overlapping marks do not print gap text twice.
    if (cursor < mark.start) pieces.push_back(quoted(cursor, mark.start));
    pieces.push_back(quoted(mark.start, mark.start + mark.len) + "[" + std::string(attr_kind_name(mark.kind)) + "]");
    cursor = std::max<std::size_t>(cursor, mark.start + mark.len);
  }
  // Any tail after the last mark is shown too.
  if (cursor < substr.end()) pieces.push_back(quoted(cursor, substr.end()));
  return "AttrText " + join(pieces, "; ");
}

}  // namespace sumlet
