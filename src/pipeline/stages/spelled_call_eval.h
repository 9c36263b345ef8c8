// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/binary_op.h"
#include "pipeline/evaluator.h"
#include "registries/func_manager.h"

namespace sumlet {

// Roots, logarithms and remainders written in words, each a call of the
// function of two numbers it spells: "4th root of 81" is root(81, 4), "log 64
// base 2" and "log base 2 of 64" are log(64, 2), "27 is 3 to what power" (or
// "3 to what power is 27") is log(27, 3), and "remainder of 22 divided by 6"
// is 22 mod 6. The numbers beside the words are single
// values (a group is one), so the words bind as tightly as a function.
class SpelledCallEval final : public Evaluator {
 public:
  SpelledCallEval(std::shared_ptr<const FuncManager> functions, std::shared_ptr<const BinaryOp> op)
      : functions_(std::move(functions)), op_(std::move(op)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SpelledCallEval"; }

 private:
  std::shared_ptr<const FuncManager> functions_;
  std::shared_ptr<const BinaryOp> op_;
};

}  // namespace sumlet
