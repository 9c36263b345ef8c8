// SPDX-License-Identifier: MIT
#include "pipeline/stages/func_evaluator.h"

#include "matcher/func_expression_matcher.h"

namespace sumlet {

// Every run the matcher finds reaches reduce() below, which looks its function up in the shared
// registry.
FuncEvaluator::FuncEvaluator(std::shared_ptr<const FuncManager> functions)
    : ReducingEvaluator(std::make_unique<FuncExpressionMatcher>()), functions_(std::move(functions)) {}

std::optional<Value> FuncEvaluator::reduce(const ElementList& list, const Match& match,
                                           const EvalContext& context) const {
  const std::string& name = *list.elements[match.start].value.text(AttrKey::func);
  const Func* func = functions_->find(name);
  // An unknown name gives no value, so the run stays as it was.
  if (func == nullptr) return std::nullopt;
  // The only argument is the value of the element right after the name.
  return func->evaluate(name, {list.elements[match.start + 1].value}, context.data);
}

}  // namespace sumlet
