// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "context/data_context.h"
#include "line/element_list.h"
#include "number/number_format.h"

namespace sumlet {

class Evaluator;

// What every stage receives: the evaluator for nested parts of a line (always
// the calculator's evaluation list), the run's data and the number format
// the request's lines are written in.
struct EvalContext {
  const Evaluator& evaluator;
  DataContext& data;
  const NumberFormat& numbers = NumberFormat::point();
};

// One stage of the pipeline. A stage takes over the list of a line, or of a
// part of one, and rewrites it in place: lists are never copied from stage to
// stage, and nested parts are slices moved out of their parent, not copies.
// It answers whether it changed the list; one that has nothing to do leaves it
// untouched, and none leaves it empty. An element carrying the error mark
// stops the line.
class Evaluator {
 public:
  virtual ~Evaluator() = default;
  virtual bool evaluate(ElementList& list, const EvalContext& context) const = 0;
  virtual std::string_view type_name() const = 0;
};

}  // namespace sumlet
