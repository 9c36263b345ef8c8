// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/phrase_extractor.h"
#include "registries/func_manager.h"

namespace sumlet {

// Function names: "sqrt", "sin". A name right before "(" is the function
// rather than a unit ("min(3, 9)"), a name of several words rather than an
// operator; a function called only with parentheses is found nowhere else.
class FuncExtractor final : public PhraseExtractor {
 public:
  explicit FuncExtractor(std::shared_ptr<const FuncManager> functions)
      : PhraseExtractor(AttrKind::Func), functions_(std::move(functions)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "FuncExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;

  std::shared_ptr<const FuncManager> functions_;
};

}  // namespace sumlet
