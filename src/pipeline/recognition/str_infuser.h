// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Folds the text around the recognised elements (the gaps between them and
// the elements left without a value) into the valued element after it,
// trailing text into the last one, so the list covers the whole line, every
// element carries a value and all marks are kept. The gaps are read from the
// elements' offsets, never made into elements of their own.
class StrInfuser final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "StrInfuser"; }
};

}  // namespace sumlet
