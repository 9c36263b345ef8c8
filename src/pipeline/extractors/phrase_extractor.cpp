// SPDX-License-Identifier: MIT
#include "pipeline/extractors/phrase_extractor.h"

namespace sumlet {

// Only the first element's substring is searched. Each match yields one element, in the detector's
// order, with its value made by value_for, then adjusted by place, and tagged with kind_. An empty
// input gives nullopt, and no match gives an empty list.
std::optional<ElementList> PhraseExtractor::extract_phrases(const PhraseDetector& detector, const ElementList& list,
                                                            const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  std::vector<PhraseMatch> matches = detector.matches(list.elements.front().attr_text.substr);
  ElementList found;
  found.elements.reserve(matches.size());
  for (const PhraseMatch& match : matches) {
    Value value = value_for(match.key, context);
    place(value, match, context);
    found.elements.push_back(Element{std::move(value), AttrText::with_substr_of_kind(match.substr, kind_)});
  }
  return found;
}

}  // namespace sumlet
