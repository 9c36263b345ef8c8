// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/phrase_extractor.h"

namespace sumlet {

// Representation words ("hex", "binary", "sci", "fraction" ...) under the keys
// hex, bin, oct, dec, sci and frac; each becomes the matching representation code.
class ReprExtractor final : public PhraseExtractor {
 public:
  explicit ReprExtractor(PhraseDetector detector) : PhraseExtractor(AttrKind::Unit), detector_(std::move(detector)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    return extract_phrases(detector_, list, context);
  }
  std::string_view type_name() const override { return "ReprExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;

  PhraseDetector detector_;
};

}  // namespace sumlet
