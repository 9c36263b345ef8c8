// SPDX-License-Identifier: MIT
#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// The pattern is compiled once, here, and every extract call reuses it.
RegexExtractor::RegexExtractor(std::string_view pattern, TokenConversion convert, std::string type_name)
    : regex_(pattern), convert_(std::move(convert)), type_name_(std::move(type_name)) {}

ElementList extract_tokens(const Regex& regex, const ElementList& list, const TokenConversion& convert) {
  // Only the first element's text is searched, so the list must not be empty; the found spans are
  // offsets into that text.
  return extract_tokens(regex.find_all(list.elements.front().attr_text.substr.str()), list, convert);
}

ElementList extract_tokens(const std::vector<TextSpan>& spans, const ElementList& list,
                           const TokenConversion& convert) {
  std::string_view text = list.elements.front().attr_text.substr.str();
  ElementList found;
  found.elements.reserve(spans.size());
  for (const TextSpan& span : spans) {
    // The match is built on the line's text, so the token keeps its position within the whole
    // line.
    Substr match{text, span.start, span.len};
    // A token that the conversion rejects is dropped, so there can be fewer elements than spans.
    if (auto converted = convert(match.str())) {
      found.elements.push_back(
          Element{std::move(converted->first), AttrText::with_substr_of_kind(match, converted->second)});
    }
  }
  return found;
}

std::optional<ElementList> RegexExtractor::extract(const ElementList& list, const EvalContext&) const {
  // An empty list gives nullopt, while a line with no match gives an empty list.
  if (list.empty()) return std::nullopt;
  return extract_tokens(regex_, list, convert_);
}

}  // namespace sumlet
