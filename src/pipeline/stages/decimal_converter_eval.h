// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "matcher/sequence_matcher.h"
#include "pipeline/evaluator.h"
#include "units/unit_converter.h"

namespace sumlet {

// A conversion at the start of a line: a quantity, "in" (or into, as, to), a
// target unit. A conversion that cannot be made leaves the line without value;
// within a part of a line, it passes to the result the part becomes part of.
class DecimalConverterEval final : public Evaluator {
 public:
  // Whether this stage also applies the conversions operands passed on to
  // their whole result; a second pass after the functions ("quarter of 2
  // hours in min") leaves them to the first, which a part's evaluation reaches.
  enum class PendingUnits { Apply, Leave };
  explicit DecimalConverterEval(std::shared_ptr<const UnitConverter> converter,
                                PendingUnits pending = PendingUnits::Apply);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "DecimalConverterEval"; }

 private:
  // The conversion a whole result took over from one of its operands.
  bool pending_conversion(ElementList& list, const EvalContext& context) const;

  SequenceMatcher matcher_;
  std::shared_ptr<const UnitConverter> converter_;
  PendingUnits pending_;
};

}  // namespace sumlet
