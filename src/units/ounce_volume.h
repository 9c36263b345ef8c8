// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>

#include "units/ratio_value_converter.h"
#include "units/value_converter.h"

namespace sumlet {

// An ounce converted to or from a volume is the US fluid ounce: "4 oz to ml",
// "750 ml in oz". Anywhere else it stays a mass, so "8 oz in grams" is unchanged.
class OunceVolumeConverter final : public ValueConverter {
 public:
  explicit OunceVolumeConverter(std::shared_ptr<const RatioValueConverter> ratios);

  std::optional<Value> convert(const Value& value, InternedText target, const RateTable& rates) const override;

 private:
  bool is_volume(InternedText unit) const;
  // The value, in a unit with a ratio to the volume base, in the target volume unit.
  std::optional<Value> between_volumes(const Value& value, InternedText target, const RateTable& rates) const;

  std::shared_ptr<const RatioValueConverter> ratios_;
};

}  // namespace sumlet
