// SPDX-License-Identifier: MIT
#include "calc/line_tokens.h"

#include <algorithm>
#include <cstdint>

namespace sumlet {
namespace {

// Only spaces and tabs count as blanks here.
bool is_space(char c) { return c == ' ' || c == '\t'; }

// The element the parser made of exactly this stretch, if any.
const Value* parsed_value(const ElementList& parsed, const AttrRange& mark) {
  // The first element whose substring has exactly the mark's start and length is taken.
  for (const Element& element : parsed.elements) {
    const Substr& substr = element.attr_text.substr;
    if (substr.start == mark.start && substr.len == mark.len) return &element.value;
  }
  return nullptr;
}

TokenKind kind_of(std::string_view text, const AttrRange& mark, const ElementList& parsed,
                  const std::function<bool(std::string_view)>& is_currency) {
  const Value* value = parsed_value(parsed, mark);
  switch (mark.kind) {
    case AttrKind::Number:
      // A mark whose parsed value carries any date key reads as a date, whether it is a number, a
      // unit or a function.
      return value && value->has_key_in(kFirstDateKey, kLastDateKey) ? TokenKind::Date : TokenKind::Number;
    case AttrKind::Op:
      return TokenKind::Operator;
    case AttrKind::Unit: {
      if (value && value->has_key_in(kFirstDateKey, kLastDateKey)) return TokenKind::Date;
      // A quantity's unit is marked within the quantity's element: the mark's own words tell.
      return is_currency(text.substr(mark.start, mark.len)) ? TokenKind::Currency : TokenKind::Unit;
    }
    case AttrKind::Func:
      return value && value->has_key_in(kFirstDateKey, kLastDateKey) ? TokenKind::Date : TokenKind::Function;
    case AttrKind::Var:
      return TokenKind::Variable;
  }
  // This is the fallback for any kind not listed above.
  return TokenKind::Number;
}

}  // namespace

std::vector<LineToken> line_tokens(std::string_view text, const ElementList& parsed, const Element& result,
                                   std::size_t offset, const std::function<bool(std::string_view)>& is_currency) {
  std::vector<LineToken> tokens;
  // Token positions are the text's positions shifted by `offset` and cast to 32 bits.
  const auto at = [offset](std::size_t position) { return static_cast<std::uint32_t>(offset + position); };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && is_space(text[first])) ++first;
  while (last > first && is_space(text[last - 1])) --last;
  if (first == last) return tokens;
  // A result has a value only when it has no error and holds a number or a date key.
  const bool has_value =
      !result.value.has_error() && (result.value.number() || result.value.has_key_in(kFirstDateKey, kLastDateKey));
  if (!has_value || result.attr_text.attrs.empty()) {
    // The whole trimmed text becomes one comment token.
    tokens.push_back({at(first), at(last), TokenKind::Comment});
    return tokens;
  }
  for (const AttrRange& mark : result.attr_text.attrs) {
    // Empty marks are dropped.
    if (mark.len == 0) continue;
    tokens.push_back({at(mark.start), at(mark.start + mark.len), kind_of(text, mark, parsed, is_currency)});
  }
  // After sorting by start, a token that starts inside the previous kept token is dropped, so
  // marks [0,5) and [2,4) keep only [0,5).
  std::sort(tokens.begin(), tokens.end(), [](const LineToken& a, const LineToken& b) { return a.start < b.start; });
  // Marks of a value made of others may overlap them: the first one keeps its stretch.
  std::vector<LineToken> apart;
  for (const LineToken& token : tokens) {
    if (!apart.empty() && token.start < apart.back().end) continue;
    apart.push_back(token);
  }
  if (apart.empty()) return apart;
  // The label is found by walking back from the first token over blanks. For "rent: 500", the
  // token starts at 6, the walk stops at 5, and text[4] is ':', so the label is [0,5).
  std::size_t label_end = apart.front().start - offset;
  while (label_end > first && is_space(text[label_end - 1])) --label_end;
  if (label_end > first && text[label_end - 1] == ':')
    apart.insert(apart.begin(), {at(first), at(label_end), TokenKind::Label});
  return apart;
}

}  // namespace sumlet
