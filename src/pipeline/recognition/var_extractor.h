#pragma once

#include "pipeline/recognition/phrase_extractor.h"

namespace sumlet {

// Names of the run's variables ("pi", "e", "prev", "sum"), each replaced by a
// copy of the variable's value. The names change per run, so the table is the
// one the run's data keeps.
class VarExtractor final : public PhraseExtractor {
 public:
  VarExtractor() : PhraseExtractor(AttrKind::Var) {}
  std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "VarExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;
};

}  // namespace sumlet
