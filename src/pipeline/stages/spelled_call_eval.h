// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/evaluator.h"
#include "registries/func_manager.h"

namespace sumlet {

// Roots and logarithms written in words, each a call of the function of two
// numbers it spells: "4th root of 81" is root(81, 4), "log 64 base 2" and
// "log base 2 of 64" are log(64, 2), and "27 is 3 to what power" (or "3 to
// what power is 27") is log(27, 3). The numbers beside the words are single
// values (a group is one), so the words bind as tightly as a function.
class SpelledCallEval final : public Evaluator {
 public:
  explicit SpelledCallEval(std::shared_ptr<const FuncManager> functions) : functions_(std::move(functions)) {}

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "SpelledCallEval"; }

 private:
  std::shared_ptr<const FuncManager> functions_;
};

}  // namespace sumlet
