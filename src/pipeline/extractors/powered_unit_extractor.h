// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "pipeline/extractors/extractor.h"
#include "units/unit_manager.h"

namespace sumlet {

// Squares and cubes typed with a plain digit: "m2", "ft3", "km^2". The word
// cutter parts letters from digits, so no phrase can hold them; the letters
// must name a unit whose square or cubic form is registered. Right after "/",
// any unit takes a power, also written "²" or "³": "m/s^2", "m/s²".
class PoweredUnitExtractor final : public Extractor {
 public:
  explicit PoweredUnitExtractor(std::shared_ptr<const UnitManager> units) : units_(std::move(units)) {}

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "PoweredUnitExtractor"; }

 private:
  std::shared_ptr<const UnitManager> units_;
};

}  // namespace sumlet
