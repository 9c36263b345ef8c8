// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/binary_ops/decimal_binary_op.h"
#include "pipeline/evaluator.h"

namespace sumlet {

// Records each line's value as the line's own ("line 3") and as "prev", and
// adds it to the running "sum" of the block, the lines since the last blank
// one. Only whole lines with a value count, never the parts nested inside them.
class TokenEval final : public Evaluator {
 public:
  static constexpr std::string_view kPrev = "prev";
  static constexpr std::string_view kSum = "sum";

  explicit TokenEval(std::shared_ptr<const DecimalBinaryOp> add) : add_(std::move(add)) {}

  // Never changes the list.
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "TokenEval"; }
  // Keeps a line's value as the line's, sets "prev" to it and adds it to the block's "sum".
  void carry(const Value& value, const EvalContext& context) const;

 private:
  std::shared_ptr<const DecimalBinaryOp> add_;
};

}  // namespace sumlet
