// SPDX-License-Identifier: MIT
#include "pipeline/stages/token_eval.h"

#include "registries/op_keys.h"

namespace sumlet {

namespace {

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

bool TokenEval::evaluate(ElementList& list, const EvalContext& context) const {
  if (context.data.eval_level() > 1 || list.empty()) return false;
  const Value& value = list.elements.front().value;
  if (!value.number() && !value.has_key_in(kFirstDateKey, kLastDateKey)) {
    // A line that shows no value (a heading, a note) takes no part in "prev"
    // or the total; a blank line ends the block the total runs over.
    if (is_blank(list.elements.front().attr_text.substr.text)) {
      context.data.set_variable(kSum, Value());
      context.data.set_block_lines(0);
    }
    return false;
  }
  // The line's result does not depend on the running values: a memo replays
  // this step from the value alone.
  if (LineTrace* trace = context.data.trace()) trace->writes.push_back({LineTrace::Write::Carry, {}, value});
  UntracedScope untraced(context.data);
  carry(value, context);
  return false;
}

void TokenEval::carry(const Value& value, const EvalContext& context) const {
  context.data.keep_line_value(value);
  context.data.set_variable(kPrev, value);
  Value sum = context.data.get_variable(kSum);
  std::int64_t lines = context.data.block_lines() + 1;
  if (sum.empty()) {
    sum = value;
    lines = 1;
  } else if (add_->different_kinds(sum, value, context)) {
    // A line of another kind leaves the block without a total until it ends: a total of the lines after it would
    // pass for the block's.
    sum = Value::with_error();
    lines = 0;
  } else if (!sum.has_error()) {
    // A failed addition empties the total; the next line starts a new one.
    std::optional<Value> added = add_->evaluate_op(op_key::kAdd, sum, value, context);
    const bool summed = added && !added->has_error();
    sum = summed ? std::move(*added) : Value();
    if (!summed) lines = 0;
  }
  context.data.set_variable(kSum, sum);
  context.data.set_block_lines(lines);
}

}  // namespace sumlet
