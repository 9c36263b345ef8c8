/*
 * Recognises the current variables by name, with each name as its own key, and gives each match
 * the stored variable's value.
 */
#include "eval/var_extractor.h"

namespace sumlet {

std::optional<ElementList> VarExtractor::evaluate(const ElementList& list, const EvalContext& context) const {
  // The detector is rebuilt from the variable table on every call, so it follows variables added
  // since the last call.
  PhraseDetector names;
  for (const std::string& name : context.data.all_variables()) names.add_phrase_for(name, name);
  return extract(names, list, context);
}

Value VarExtractor::value_for(std::string_view key, const EvalContext& context) const {
  return context.data.get_variable(key);
}

}  // namespace sumlet
