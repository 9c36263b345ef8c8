// SPDX-License-Identifier: MIT
#include "pipeline/extractors/var_extractor.h"

#include "pipeline/extractors/candidate_priority.h"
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

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool VarExtractor::names_a_word_here(const Substr& substr) const {
  const std::string_view text = substr.text;
  // Inside a compound unit: "km/h", "L/min", "m/s".
  const std::size_t end = substr.start + substr.len;
  if (substr.start > 0 && (text[substr.start - 1] == '/' || text[substr.start - 1] == '*')) return true;
  if (end < text.size() && text[end] == '/') return true;
  // A call: "sqrt(16)", "sqrt (16)".
  std::size_t next = end;
  while (next < text.size() && is_blank(text[next])) ++next;
  if (next < text.size() && text[next] == '(') return true;
  // The target of a conversion: "255 in hex", "100 km/h in m/s".
  std::size_t before = substr.start;
  while (before > 0 && is_blank(text[before - 1])) --before;
  if (before == substr.start) return false;
  for (const std::string& word : conversion_words_) {
    if (word.empty() || before < word.size()) continue;
    const std::size_t at = before - word.size();
    if (at > 0 && !is_blank(text[at - 1])) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) same = lower(text[at + i]) == word[i];
    if (same) return true;
  }
  return false;
}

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
  if (follows_number(match.substr) || names_a_word_here(match.substr)) return;
  value.set(AttrKey::priority, starts_operand(match.substr) ? candidate_priority::kDocumentOperand
                                                            : candidate_priority::kDocumentVariable);
}

}  // namespace sumlet
