// SPDX-License-Identifier: MIT
#pragma once

namespace sumlet::unit_name {

// The catalogue's units that other parts name: marks and letters read as
// units ("5'", "6 ft 2 in", "20 c", "L/100km"), the calendar's units of
// dates and durations, the ounce that may mean a volume, the temperature
// scales. Every other unit is known only by its catalogue row.
inline constexpr char kInch[] = "inch";
inline constexpr char kFoot[] = "ft";
inline constexpr char kSecond[] = "sec";
inline constexpr char kMinute[] = "min";
inline constexpr char kHour[] = "hr";
inline constexpr char kDay[] = "day";
inline constexpr char kWeek[] = "week";
inline constexpr char kMonth[] = "month";
inline constexpr char kYear[] = "yr";
inline constexpr char kOunce[] = "ounce";
inline constexpr char kFluidOunce[] = "floz";
inline constexpr char kWattHour[] = "Wh";
inline constexpr char kFuelUse[] = "l100km";
inline constexpr char kCelsius[] = "celsius";
inline constexpr char kFahrenheit[] = "fahrenheit";
inline constexpr char kKelvin[] = "kelvin";

}  // namespace sumlet::unit_name
