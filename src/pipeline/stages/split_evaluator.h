// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "matcher/matcher.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Cuts a line at its loosest-binding split point (the rightmost among equals,
// which makes every operator left-associative), evaluates each side through
// the whole pipeline and joins the three pieces again.
class SplitEvaluator {
 public:
  using Priority = std::function<std::int64_t(const Element&)>;

  SplitEvaluator(std::unique_ptr<Matcher> split_points, Priority priority);

  bool evaluate(ElementList& list, const EvalContext& context) const;

 private:
  // Where to cut the list: no index when it has no split point; refused when
  // it has more than the nesting limit allows.
  struct Cut {
    std::optional<std::size_t> index;
    bool refused = false;
  };
  Cut loosest_cut(const ElementList& list) const;

  std::unique_ptr<Matcher> split_points_;
  Priority priority_;
};

}  // namespace sumlet
