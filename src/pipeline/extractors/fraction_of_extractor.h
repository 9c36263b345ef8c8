// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// A fraction of something: "3/5 of 250", "40 is 1/4 of what", "1 1/2 of 200". The fraction
// before "of" is read as the percentage it is (3/5 is 60 %), so every
// percentage phrase with "of" takes it.
class FractionOfExtractor final : public RegexExtractor {
 public:
  FractionOfExtractor();

  // Lines without a slash or an "of", nearly all, are passed over without the pattern's search.
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    if (list.empty()) return std::nullopt;
    const std::string_view line = list.elements.front().attr_text.substr.str();
    if (line.find('/') == std::string_view::npos || line.find("of") == std::string_view::npos) return std::nullopt;
    return RegexExtractor::extract(list, context);
  }
};

}  // namespace sumlet
