// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func_manager.h"

namespace sumlet {

// Registers the built-in functions, each under its name as its only phrase.
void add_functions(FuncManager& functions);

}  // namespace sumlet
