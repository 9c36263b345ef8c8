// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "pipeline/evaluator.h"

namespace sumlet {

// A stage run over a list of the test's own: the list it rewrote, or nothing
// when it left the list as it was.
inline std::optional<ElementList> run_stage(const Evaluator& stage, ElementList list, const EvalContext& context) {
  if (!stage.evaluate(list, context)) return std::nullopt;
  return list;
}

}  // namespace sumlet
