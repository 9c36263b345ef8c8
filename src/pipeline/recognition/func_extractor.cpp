// SPDX-License-Identifier: MIT
#include "pipeline/recognition/func_extractor.h"

#include <algorithm>

#include "pipeline/recognition/candidate_priority.h"

namespace sumlet {

// No priority: where another token with one claims the same words, that token wins.
Value FuncExtractor::value_for(InternedText key, const EvalContext&) const { return Value().with_func(key); }

std::optional<ElementList> FuncExtractor::extract(const ElementList& list, const EvalContext& context) const {
  std::optional<ElementList> found = extract_phrases(functions_->phrase_detector(), list, context);
  if (!found) return found;
  std::erase_if(found->elements, [this](Element& element) {
    const Substr& range = element.attr_text.substr;
    const bool called = range.end() < range.text.size() && range.text[range.end()] == '(';
    // A name of several words is as sure as a call: "cube root of" over the "of" of percentages.
    const bool several_words = range.str().find(' ') != std::string_view::npos;
    if (several_words) {
      element.value.set(AttrKey::priority, candidate_priority::kFunctionPhrase);
    } else if (called) {
      element.value.set(AttrKey::priority, candidate_priority::kFunctionCall);
    }
    return !called && functions_->needs_parentheses(*element.value.text(AttrKey::func));
  });
  return found;
}

}  // namespace sumlet
