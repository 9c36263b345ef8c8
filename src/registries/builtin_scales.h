// SPDX-License-Identifier: MIT
#pragma once

#include "registries/scale_manager.h"
#include "vocabulary/localizer.h"

namespace sumlet {

// Registers thousand, million and billion with the phrases of the vocabulary.
void add_scales(ScaleManager& scales, const Localizer& localizer);

}  // namespace sumlet
