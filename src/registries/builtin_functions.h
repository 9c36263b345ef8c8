// SPDX-License-Identifier: MIT
#pragma once

#include "registries/func_manager.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Registers the built-in functions, each under its name and the spellings the
// vocabulary lists under "<name>.variants".
void add_functions(FuncManager& functions, const Localizer& localizer);

}  // namespace sumlet
