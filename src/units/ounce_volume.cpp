// SPDX-License-Identifier: MIT
#include "units/ounce_volume.h"

#include "units/unit_names.h"

namespace sumlet {

namespace {

const InternedText& ounce() {
  static const InternedText kOunce(unit_name::kOunce);
  return kOunce;
}

const InternedText& fluid_ounce() {
  static const InternedText kFluidOunce(unit_name::kFluidOunce);
  return kFluidOunce;
}

// The volume base is the cube of the metre.
const InternedText& volume_base() {
  static const InternedText kCubicMetre("m3");
  return kCubicMetre;
}

}  // namespace

OunceVolumeConverter::OunceVolumeConverter(std::shared_ptr<const RatioValueConverter> ratios)
    : ratios_(std::move(ratios)) {}

// A unit is a volume when it is m3 itself or its ratio step leads to m3. A unit with no ratio is
// not a volume.
bool OunceVolumeConverter::is_volume(InternedText unit) const {
  if (unit == volume_base()) return true;
  std::optional<RatioValueConverter::ToBase> step = ratios_->to_base(unit);
  return step && step->base == volume_base();
}

std::optional<Value> OunceVolumeConverter::between_volumes(const Value& value, InternedText target,
                                                           const RateTable& rates) const {
  // Going through m3 lets any two units with ratios to it convert. It stops at the base on
  // failure, on an error, or when m3 is the target.
  std::optional<Value> base = ratios_->convert(value, volume_base(), rates);
  if (!base || base->has_error() || target == volume_base()) return base;
  return ratios_->convert(*base, target, rates);
}

std::optional<Value> OunceVolumeConverter::convert(const Value& value, InternedText target,
                                                   const RateTable& rates) const {
  const InternedText* unit = value.name(AttrKey::unit);
  // A value with no unit, or one already in the target unit, is left to other converters.
  if (unit == nullptr || *unit == target) return std::nullopt;
  // "4 oz to ml": the ounces are relabelled as fluid ounces, then converted as a volume.
  if (*unit == ounce() && is_volume(target)) {
    return between_volumes(Value(value).with_unit(fluid_ounce()), target, rates);
  }
  if (target == ounce() && is_volume(*unit)) {
    // Shown as the ounces asked for, counted as fluid ounces.
    std::optional<Value> fluid = between_volumes(value, fluid_ounce(), rates);
    if (!fluid || fluid->has_error()) return fluid;
    // "750 ml in oz": the amount is computed in fluid ounces, then labelled with the ounce that
    // was asked for.
    return std::move(*fluid).with_unit(ounce());
  }
  return std::nullopt;
}

}  // namespace sumlet
