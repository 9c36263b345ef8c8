// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/regex_extractor.h"

namespace sumlet {

// A whole number and a proper fraction: "1 1/2 cups", "2 3/4 + 1 1/4". Read as
// the one number it is, so a unit or conversion after it takes all of it. Only
// the unambiguous shape counts: a fraction of one or two digits each, its
// numerator smaller, so "1 000/4" stays a thousand over four. A fraction
// written close before a word is one number too: "3/4 cup in tablespoons" is
// three quarters of a cup in tablespoons, where "100 / 50 km/h" stays a
// division.
class MixedNumberExtractor final : public RegexExtractor {
 public:
  MixedNumberExtractor();

  // Lines without a slash between two digits, nearly all, are passed over without the pattern's search.
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
};

}  // namespace sumlet
