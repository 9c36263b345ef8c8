// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "pipeline/extractors/extractor.h"
#include "text/phrase_detector.h"

namespace sumlet {

// Finds known phrases in the line and makes one element per phrase, its value
// built from the phrase's key.
class PhraseExtractor : public Extractor {
 protected:
  explicit PhraseExtractor(AttrKind kind) : kind_(kind) {}

  std::optional<ElementList> extract_phrases(const PhraseDetector& detector, const ElementList& list,
                                             const EvalContext& context) const;
  virtual Value value_for(InternedText key, const EvalContext& context) const = 0;
  // A last look at where the phrase stands in the line, for values whose
  // standing depends on it.
  virtual void place(Value& /*value*/, const PhraseMatch& /*match*/, const EvalContext& /*context*/) const {}

 private:
  AttrKind kind_;
};

}  // namespace sumlet
