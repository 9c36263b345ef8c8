// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/finder_matcher.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Absorbs a sign written right before a number into the number: "-5" is -5.
class SignedNumberEval final : public Evaluator {
 public:
  SignedNumberEval();

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SignedNumberEval"; }

 private:
  FinderMatcher finder_;
};

}  // namespace sumlet
