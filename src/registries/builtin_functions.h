// SPDX-License-Identifier: MIT
#pragma once

#include "registries/common_fns.h"
#include "registries/func_manager.h"

namespace sumlet {

// Registers the built-in functions, each under its name as its only phrase;
// roots of quantities take the roots of their units through unit_root.
void add_functions(FuncManager& functions, UnitRoot unit_root = {});

}  // namespace sumlet
