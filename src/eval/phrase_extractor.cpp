/*
 * Runs a phrase detector over the text of the list's first element. Each match becomes an element
 * whose value comes from value_for and whose single mark, of the extractor's kind, covers the
 * matched text.
 */
#include "eval/phrase_extractor.h"

namespace sumlet {

std::optional<ElementList> PhraseExtractor::extract(const PhraseDetector& detector, const ElementList& list,
                                                    const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  // An empty list gives nothing, but a list where no phrase matches gives an empty list.
  ElementList found;
  for (const PhraseMatch& match : detector.matches(list.elements.front().attr_text.substr)) {
    found.elements.push_back(
        Element{value_for(match.key, context), AttrText::with_substr_of_kind(match.substr, kind_)});
  }
  return found;
}

}  // namespace sumlet
