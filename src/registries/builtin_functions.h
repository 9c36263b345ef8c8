// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "registries/func_manager.h"
#include "registries/function_row.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// The built-in functions, one row each.
std::span<const FunctionRow> builtin_function_rows();

// Registers every built-in function under its spellings ("<name>.variants"),
// or under its name where the strings file gives none.
void add_functions(FuncManager& functions, const Localizer& localizer);

}  // namespace sumlet
