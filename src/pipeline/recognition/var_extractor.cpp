#include "pipeline/recognition/var_extractor.h"

namespace sumlet {

std::optional<ElementList> VarExtractor::evaluate(const ElementList& list, const EvalContext& context) const {
  return extract(context.data.variable_names(), list, context);
}

Value VarExtractor::value_for(InternedText key, const EvalContext& context) const {
  return context.data.get_variable(key.str());
}

}  // namespace sumlet
