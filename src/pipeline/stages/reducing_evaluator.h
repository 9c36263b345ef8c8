// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "matcher/finder_matcher.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Replaces every run its matcher finds, left to right without overlaps, by one
// element carrying the value reduce() computes from the run; a run without a
// value stays as it is. The list counts as changed whenever something matched.
class ReducingEvaluator : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const final;

 protected:
  explicit ReducingEvaluator(std::unique_ptr<Matcher> matcher) : finder_(std::move(matcher)) {}

  virtual std::optional<Value> reduce(const ElementList& list, const Match& match,
                                      const EvalContext& context) const = 0;

 private:
  FinderMatcher finder_;
};

}  // namespace sumlet
