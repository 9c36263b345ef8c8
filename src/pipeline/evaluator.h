// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "line/data_context.h"
#include "line/element_list.h"

namespace sumlet {

class Evaluator;

// What every stage receives: the evaluator for nested parts of a line (always
// the calculator's evaluation list) and the run's data.
struct EvalContext {
  const Evaluator& evaluator;
  DataContext& data;
};

// One stage of the pipeline. A stage never modifies the list it is given: it
// returns nothing when it has nothing to do, or a new list to replace it. An
// element carrying the error mark stops the line.
class Evaluator {
 public:
  virtual ~Evaluator() = default;
  virtual std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const = 0;
  virtual std::string_view type_name() const = 0;
};

}  // namespace sumlet
