// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/repr_conversion_matcher.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// "255 in hex": the number keeps its value and unit and takes the representation.
class ReprConverterEval final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "ReprConverterEval"; }

 private:
  ReprConversionMatcher matcher_;
};

}  // namespace sumlet
