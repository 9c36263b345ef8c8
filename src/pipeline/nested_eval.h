// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "pipeline/evaluator.h"

namespace sumlet {

// Evaluates the elements [start, end) of the list through the whole pipeline
// as a line of their own, one level deeper, and puts the result in their
// place; returns where it ends now. The larger part stays in the list's own
// buffer, the smaller one is moved aside: a chain or a nesting a thousand
// levels deep then holds one list, not one per level.
std::size_t evaluate_slice(ElementList& list, std::size_t start, std::size_t end, const EvalContext& context);

}  // namespace sumlet
