// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Folds unrecognised text into the valued element after it (trailing text into
// the last one), so every element carries a value and keeps all marks.
class StrInfuser final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "StrInfuser"; }
};

}  // namespace sumlet
