// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/extractors/extractor.h"
#include "text/compiled_regex.h"

namespace sumlet {

// A number with a power in superscript digits: "3²" is 9, "10⁻³" 0.001. Read
// as one number, so the power binds tighter than any operator around it. A
// unit's "m²" is the powered-unit extractor's.
class SuperscriptPowerExtractor final : public Extractor {
 public:
  SuperscriptPowerExtractor();

  // Nearly every line has no superscript at all: passed over without the pattern's search.
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SuperscriptPowerExtractor"; }

 private:
  Regex pattern_;
};

}  // namespace sumlet
