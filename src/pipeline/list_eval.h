// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "pipeline/evaluator.h"

namespace sumlet {

// Runs its stages in order over a line, one level deeper than its caller.
class ListEval final : public Evaluator {
 public:
  // A list no stage changes, told by the stages' owner: `settled` says so of a
  // list at the level it is evaluated at, which is then passed over without running them.
  using Settled = bool (*)(const ElementList& list, const EvalContext& context);
  explicit ListEval(std::vector<std::unique_ptr<Evaluator>> stages, Settled settled = nullptr);

  // Stops at the first stage that leaves an error element in the list.
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "ListEval"; }

  std::size_t size() const { return stages_.size(); }
  const Evaluator& stage(std::size_t index) const { return *stages_[index]; }

 private:
  std::vector<std::unique_ptr<Evaluator>> stages_;
  Settled settled_;
};

}  // namespace sumlet
