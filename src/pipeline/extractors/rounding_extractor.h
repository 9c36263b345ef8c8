// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/regex_extractor.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// A rounding asked for in words at the end of a line: "to 3 dp", "to 4
// significant figures", "rounded to the nearest hundred", "rounded up to
// nearest 5", "rounded down". One element carries the request (the rounding
// keys of value.h); its words come from the vocabulary.
class RoundingExtractor final : public RegexExtractor {
 public:
  explicit RoundingExtractor(const Localizer& localizer);

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;

  struct Words;  // the pattern and the words it reads back from a token

 private:
  explicit RoundingExtractor(std::shared_ptr<const Words> words);

  std::shared_ptr<const Words> words_;
};

}  // namespace sumlet
