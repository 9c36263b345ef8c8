// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dates/time_zones.h"
#include "line/repr.h"
#include "line/value.h"
#include "number/number_format.h"
#include "sumlet/calc_request.h"
#include "units/unit_manager.h"

namespace sumlet {

// Turns a line's value into the text shown beside it: the rounded number digit
// for digit, decorated only by a representation prefix or a unit format; dates,
// times and durations in mixed units in their own form (dates/moment_text.h).
class Formatter {
 public:
  explicit Formatter(std::shared_ptr<const UnitManager> units,
                     std::shared_ptr<const TimeZones> zones = std::make_shared<const TimeZones>());

  // What a line without a value shows.
  static constexpr std::string_view kNoValue = "?";

  // kNoValue for a value without a number. Numbers show the format's decimal
  // sign, and its grouping sign when the options ask for grouping.
  std::string format(const Value& value, const FormatOptions& options,
                     const NumberFormat& numbers = NumberFormat::point()) const;
  // A unit as results show it ("kg", "km/h", "$"); an unknown name as it is.
  std::string unit_symbol(const std::string& unit_name) const;

 private:
  std::optional<std::string> unit_format(const std::string& unit_name) const;

  std::shared_ptr<const UnitManager> units_;
  std::shared_ptr<const TimeZones> zones_;
};

}  // namespace sumlet
