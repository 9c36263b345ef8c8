#pragma once

#include <cstdint>

namespace sumlet {

// Lines nest evaluations (parentheses, each side of an operator) one level per
// group or operator. Beyond this depth a line answers no value rather than
// risk the stack or spend seconds and memory on a pasted monster.
constexpr std::int64_t kMaxEvalLevel = 1000;

}  // namespace sumlet
