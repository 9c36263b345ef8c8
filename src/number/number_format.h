// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumlet {

// How a locale writes numbers: the signs results are shown with and how lines
// are read. The point format is the one every line was read in before locales
// were known, and stays exactly that.
struct NumberFormat {
  std::string decimal = ".";  // the decimal sign results are shown with
  std::string group = ",";    // the sign that groups a result's digits, when grouping is asked for
  // "," is the decimal sign; ".", spaces and apostrophes before three digits group them.
  bool comma_decimal = false;
  // A point-decimal locale grouping with apostrophes ("1'234.50").
  bool apostrophe_groups = false;
  // "17.12.2026" is a day, a month and a year.
  bool dotted_dates = false;

  bool is_point() const {
    return !comma_decimal && !apostrophe_groups && !dotted_dates && decimal == "." && group == ",";
  }
  static const NumberFormat& point();

  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The format of a locale named as the environment names it ("de_DE.UTF-8",
// "fr_FR@euro", "de-CH"), from ICU's locale data. Empty, "C", "POSIX" and
// English names give the point format; a language ICU does not know gives nothing.
std::optional<NumberFormat> number_format_of_locale(std::string_view name);

}  // namespace sumlet
