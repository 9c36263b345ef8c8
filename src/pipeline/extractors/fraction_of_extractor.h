// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// A fraction of something: "3/5 of 250", "40 is 1/4 of what". The fraction
// before "of" is read as the percentage it is (3/5 is 60 %), so every
// percentage phrase with "of" takes it.
class FractionOfExtractor final : public RegexExtractor {
 public:
  FractionOfExtractor();

  // Lines without a slash, nearly all, are passed over without the pattern's search.
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    if (list.empty() || list.elements.front().attr_text.substr.str().find('/') == std::string_view::npos) {
      return std::nullopt;
    }
    return RegexExtractor::extract(list, context);
  }
};

}  // namespace sumlet
