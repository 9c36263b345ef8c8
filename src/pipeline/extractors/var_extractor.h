// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pipeline/binary_ops/decimal_binary_op.h"
#include "pipeline/extractors/phrase_extractor.h"

namespace sumlet {

// Names of the run's variables ("pi", "e", "prev", "sum", the document's own),
// each replaced by a copy of the variable's value; "average" is computed from
// the block's total when read. The names change per run, so the table is the
// one the run's data keeps.
class VarExtractor final : public PhraseExtractor {
 public:
  static constexpr std::string_view kAverage = "avg";

  // conversion_words: lower-cased, after which a name is the unit or representation it also spells ("in", "as").
  VarExtractor(std::shared_ptr<const DecimalBinaryOp> divide, std::vector<std::string> conversion_words)
      : PhraseExtractor(AttrKind::Var), divide_(std::move(divide)), conversion_words_(std::move(conversion_words)) {}
  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "VarExtractor"; }

 private:
  Value value_for(InternedText key, const EvalContext& context) const override;
  void place(Value& value, const PhraseMatch& match, const EvalContext& context) const override;

  // Where a unit, function or representation word is that word, never a variable of the same name.
  bool names_a_word_here(const Substr& substr) const;

  std::shared_ptr<const DecimalBinaryOp> divide_;
  std::vector<std::string> conversion_words_;
};

}  // namespace sumlet
