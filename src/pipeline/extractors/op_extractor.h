// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/phrase_extractor.h"
#include "registries/op_manager.h"

namespace sumlet {

// Operator words and symbols: "+", "divided by", "mod".
class OpExtractor final : public PhraseExtractor {
 public:
  // The manager's phrase detector is fetched on every extract call, not kept. The shared_ptr keeps
  // the manager alive as long as this extractor holds it.
  explicit OpExtractor(std::shared_ptr<const OpManager> ops) : PhraseExtractor(AttrKind::Op), ops_(std::move(ops)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    return extract_phrases(ops_->phrase_detector(), list, context);
  }
  std::string_view type_name() const override { return "OpExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;

  std::shared_ptr<const OpManager> ops_;
};

}  // namespace sumlet
