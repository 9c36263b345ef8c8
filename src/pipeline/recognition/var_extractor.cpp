// SPDX-License-Identifier: MIT
#include "pipeline/recognition/var_extractor.h"

#include "pipeline/recognition/candidate_priority.h"
#include "pipeline/stages/token_eval.h"
#include "registries/op_keys.h"

namespace sumlet {

namespace {

// A digit before the name, spaces aside: "3 hours" is a quantity, not a variable.
bool follows_number(const Substr& substr) {
  for (std::size_t i = substr.start; i > 0; --i) {
    const char c = substr.text[i - 1];
    if (c == ' ' || c == '\t') continue;
    return (c >= '0' && c <= '9') || c == '.';
  }
  return false;
}

// Nothing before the name that an operator could take as its left operand:
// "x * 2" and "2 * x" read the variable x, "3 x 4" multiplies.
bool starts_operand(const Substr& substr) {
  for (std::size_t i = substr.start; i > 0; --i) {
    const char c = substr.text[i - 1];
    if (c == ' ' || c == '\t') continue;
    const bool ends_operand = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                              c == ')' || c == '%' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    return !ends_operand;
  }
  return true;
}

}  // namespace

std::optional<ElementList> VarExtractor::extract(const ElementList& list, const EvalContext& context) const {
  return extract_phrases(context.data.variable_names(), list, context);
}

Value VarExtractor::value_for(InternedText key, const EvalContext& context) const {
  if (key.str() != kAverage) return context.data.get_variable(key.str());
  const std::int64_t lines = context.data.block_lines();
  const Value sum = context.data.get_variable(TokenEval::kSum);
  if (lines == 0 || !sum.number()) return Value();
  std::optional<Value> average =
      divide_->evaluate_op(op_key::kDivide, sum, Value().with_number(Decimal::from_i64(lines)), context);
  return average && !average->has_error() ? std::move(*average) : Value();
}

void VarExtractor::place(Value& value, const PhraseMatch& match, const EvalContext& context) const {
  if (!context.data.is_defined_by_document(match.key.str())) return;
  // A name of several words stands whole only where the user wrote it: it
  // outranks the unit, operator and date words inside it ("cost per guest").
  if (match.key.str().find(' ') != std::string::npos) {
    value.set(AttrKey::priority, candidate_priority::kDocumentName);
    return;
  }
  if (follows_number(match.substr)) return;
  value.set(AttrKey::priority, starts_operand(match.substr) ? candidate_priority::kDocumentOperand
                                                            : candidate_priority::kDocumentVariable);
}

}  // namespace sumlet
