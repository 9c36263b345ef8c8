// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// Collapses the reduced line into one element over the whole line carrying the
// first element's value: the line's result.
class FirstValue final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "FirstValue"; }
};

}  // namespace sumlet
