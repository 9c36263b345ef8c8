#pragma once

#include "localizer.h"
#include "scale_manager.h"

namespace sumlet {

// Registers thousand, million and billion with the phrases of the vocabulary.
void add_scales(ScaleManager& scales, const Localizer& localizer);

}  // namespace sumlet
