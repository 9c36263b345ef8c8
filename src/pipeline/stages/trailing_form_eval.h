// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// A representation or a rounding written at the end of a calculation applies
// to all of it: "2^12 - 1 in hex" is 0xfff, "2/7 to 3 dp" 0.286 and "round pi
// to 3 dp" (the request made twice) 3.142. A rounded value shows all the
// digits it kept, whatever the precision.
class TrailingFormEval final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "TrailingFormEval"; }
};

}  // namespace sumlet
