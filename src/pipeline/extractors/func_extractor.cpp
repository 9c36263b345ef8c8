// SPDX-License-Identifier: MIT
#include "pipeline/extractors/func_extractor.h"

#include <algorithm>

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

// No priority: where another token with one claims the same words, that token wins.
Value FuncExtractor::value_for(InternedText key, const EvalContext&) const { return Value().with_func(key); }

std::optional<ElementList> FuncExtractor::extract(const ElementList& list, const EvalContext& context) const {
  std::optional<ElementList> found = extract_phrases(functions_->phrase_detector(), list, context);
  if (!found) return found;
  auto called = [](const Element& element) {
    const Substr& range = element.attr_text.substr;
    return range.end() < range.text.size() && range.text[range.end()] == '(';
  };
  for (Element& element : found->elements) {
    // A name of several words is as sure as a call: "cube root of" over the "of" of percentages.
    if (element.attr_text.substr.str().find(' ') != std::string_view::npos) {
      element.value.set(AttrKey::priority, candidate_priority::kFunctionPhrase);
    } else if (called(element)) {
      element.value.set(AttrKey::priority, candidate_priority::kFunctionCall);
    }
  }
  // Functions called only with parentheses, looked for where a line has one.
  if (list.elements.front().attr_text.substr.str().find('(') == std::string_view::npos) return found;
  std::optional<ElementList> calls = extract_phrases(functions_->call_detector(), list, context);
  if (!calls) return found;
  for (Element& element : calls->elements) {
    if (!called(element)) continue;
    element.value.set(AttrKey::priority, candidate_priority::kFunctionCall);
    found->elements.push_back(std::move(element));
  }
  // Both detectors' finds, in line order.
  std::stable_sort(found->elements.begin(), found->elements.end(), [](const Element& a, const Element& b) {
    return a.attr_text.substr.start < b.attr_text.substr.start;
  });
  return found;
}

}  // namespace sumlet
