// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/phrase_extractor.h"
#include "registries/scale_manager.h"

namespace sumlet {

// Scale words: "thousand", "k", "milliard".
class ScaleExtractor final : public PhraseExtractor {
 public:
  // The manager is shared, and the extractor keeps it alive for its own lifetime.
  explicit ScaleExtractor(std::shared_ptr<const ScaleManager> scales)
      : PhraseExtractor(AttrKind::Unit), scales_(std::move(scales)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    // The detector is asked of the manager on every call rather than kept.
    return extract_phrases(scales_->phrase_detector(), list, context);
  }
  std::string_view type_name() const override { return "ScaleExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;

  std::shared_ptr<const ScaleManager> scales_;
};

}  // namespace sumlet
