#include "pipeline/stages/token_eval.h"

#include "registries/op_keys.h"

namespace sumlet {

std::optional<ElementList> TokenEval::evaluate(const ElementList& list, const EvalContext& context) const {
  if (context.data.eval_level() > 1 || list.empty()) return std::nullopt;
  const Value& value = list.elements.front().value;
  context.data.set_variable(kPrev, value);
  Value sum = context.data.get_variable(kSum);
  if (sum.empty()) {
    sum = value;
  } else {
    // A failed addition empties the total; the next line starts a new one.
    std::optional<Value> added = add_->evaluate_op(op_key::kAdd, sum, value, context);
    sum = added && !added->has_error() ? std::move(*added) : Value();
  }
  context.data.set_variable(kSum, sum);
  return std::nullopt;
}

}  // namespace sumlet
