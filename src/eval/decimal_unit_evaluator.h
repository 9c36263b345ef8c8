#pragma once

#include "eval/evaluator.h"
#include "matcher/finder_matcher.h"

namespace sumlet {

// Joins a number and a unit written next to each other ("5 m", "m 5") into
// one value carrying both.
class DecimalUnitEvaluator final : public Evaluator {
 public:
  static constexpr std::int64_t kNumberGroup = 1;
  static constexpr std::int64_t kUnitGroup = 2;

  DecimalUnitEvaluator();

  std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DecimalUnitEvaluator"; }

 private:
  FinderMatcher finder_;
};

}  // namespace sumlet
