// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Fills the gaps between recognised elements with text elements, so the list
// covers the whole line.
class StrFiller final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "StrFiller"; }
};

}  // namespace sumlet
