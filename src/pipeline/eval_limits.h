// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace sumlet {

// Lines nest evaluations (parentheses, each side of an operator) one level per
// group or operator. Beyond this depth a line answers no value rather than
// risk the stack or spend seconds and memory on a pasted monster.
constexpr std::int64_t kMaxEvalLevel = 1000;

// Every level runs all stages over its part of the line again, so a line pays
// about level times length. A run whose level times its list's length exceeds
// this has already spent that much above it (parts are slices of their
// parents) and answers no value: long chains of operators or deep groups
// around long text would otherwise take seconds at any depth bound.
constexpr std::int64_t kMaxEvalWork = 450000;

}  // namespace sumlet
