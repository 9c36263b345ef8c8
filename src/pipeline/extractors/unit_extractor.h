// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/phrase_extractor.h"
#include "units/unit_manager.h"

namespace sumlet {

// Unit words and symbols, including currencies registered after construction.
class UnitExtractor final : public PhraseExtractor {
 public:
  explicit UnitExtractor(std::shared_ptr<const UnitManager> units)
      : PhraseExtractor(AttrKind::Unit), units_(std::move(units)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override {
    // The detector is fetched from the manager on every call rather than kept, so later currency
    // registrations show up here.
    return extract_phrases(units_->phrase_detector(), list, context);
  }
  std::string_view type_name() const override { return "UnitExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;

  std::shared_ptr<const UnitManager> units_;
};

}  // namespace sumlet
