// SPDX-License-Identifier: MIT
#include "calc/formatter.h"

#include <algorithm>
#include <cstdint>

#include "dates/moment_text.h"
#include "number/fraction.h"
#include "units/compound_units.h"

namespace sumlet {

namespace {

// 64-bit two's complement digits of the integer in base 2^bits_per_digit.
std::string radix_digits(std::int64_t integer, unsigned bits_per_digit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Working on the unsigned bit pattern makes the shift logical, so a negative integer ends in
  // zero after at most 64 bits and shows its full two's complement pattern. For example, -1 in hex
  // is sixteen 'f' digits.
  auto bits = static_cast<std::uint64_t>(integer);
  std::string digits;
  // The do-while emits at least one digit, so zero shows as "0".
  do {
    // The digit for each group is the low bits_per_digit bits read through the table, so bases up
    // to 16 are covered. For example, 31 in hex gives 31 & 15 = 15, which is 'f', then 1, which is
    // '1'. Inserting at the front puts the most significant digit first, giving "1f".
    digits.insert(digits.begin(), kDigits[bits & ((1U << bits_per_digit) - 1)]);
    bits >>= bits_per_digit;
  } while (bits != 0);
  return digits;
}

// When simple_fraction finds no fraction, the decimal text is shown as it is. A denominator of 1
// shows a whole number, so 3/1 gives "3" while 3/4 gives "3/4".
std::string fraction_text(const Decimal& number) {
  std::optional<Fraction> fraction = simple_fraction(number);
  if (!fraction) return number.to_string();
  if (fraction->denominator == 1) return std::to_string(fraction->numerator);
  return std::to_string(fraction->numerator) + "/" + std::to_string(fraction->denominator);
}

// `repr` is the raw integer attribute cast to Repr. The fraction form is built from the unrounded
// number, so rounding to the precision cannot spoil the fraction. Every other form starts from the
// rounded value.
std::string represent(const Decimal& number, const Decimal& rounded, std::int64_t repr) {
  switch (static_cast<Repr>(repr)) {
    case Repr::Fraction:
      return fraction_text(number);
    case Repr::Sci:
      return rounded.to_scientific_string();
    case Repr::Bin:
    case Repr::Hex:
    case Repr::Oct: {
      // A radix prefix is used only when the rounded value has a 64-bit integer form; otherwise
      // the plain decimal text is shown without a prefix.
      std::optional<std::int64_t> integer = rounded.to_i64();
      if (!integer) return rounded.to_string();
      if (repr == static_cast<std::int64_t>(Repr::Bin)) return "0b" + radix_digits(*integer, 1);
      if (repr == static_cast<std::int64_t>(Repr::Hex)) return "0x" + radix_digits(*integer, 4);
      return "0o" + radix_digits(*integer, 3);
    }
    // Decimal and any unlisted code show the plain rounded text.
    default:
      return rounded.to_string();
  }
}

// A number's text in the format's signs; the integer digits grouped by threes when asked.
std::string shown_in(const std::string& text, const NumberFormat& numbers, bool group_digits) {
  // A leading minus is copied as it is. The integer part runs from there to the first non-digit:
  // the point, an exponent letter or the end. The min turns a missing non-digit (npos) into the
  // text's length.
  const std::size_t digits_start = text.starts_with('-') ? 1 : 0;
  const std::size_t integer_end = std::min(text.find_first_not_of("0123456789", digits_start), text.size());
  std::string out = text.substr(0, digits_start);
  for (std::size_t at = digits_start; at < integer_end; ++at) {
    const std::size_t left = integer_end - at;
    // A group sign goes before each digit after the first that has a multiple of three digits to
    // its right. For example, "1250000" has 6 and then 3 digits left at the two cut points, giving
    // "1,250,000".
    if (group_digits && at > digits_start && left % 3 == 0) out += numbers.group;
    out.push_back(text[at]);
  }
  for (std::size_t at = integer_end; at < text.size(); ++at) {
    // Only the point is replaced; the fraction digits and any exponent pass through ungrouped.
    if (text[at] == '.') {
      out += numbers.decimal;
    } else {
      out.push_back(text[at]);
    }
  }
  return out;
}

// A format without the placeholder gets the number and a space before it, so "kg" gives "5 kg".
// Otherwise every "%@" is replaced, so "$%@" gives "$5". The text after the last placeholder is
// appended on return.
std::string apply_unit_format(const std::string& format, const std::string& number) {
  static constexpr std::string_view kPlaceholder = "%@";
  if (format.find(kPlaceholder) == std::string::npos) return number + " " + format;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = format.find(kPlaceholder, from)) != std::string::npos; from = at + kPlaceholder.size()) {
    out.append(format, from, at - from);
    out += number;
  }
  return out.append(format, from);
}

}  // namespace

Formatter::Formatter(std::shared_ptr<const UnitManager> units, std::shared_ptr<const TimeZones> zones)
    : units_(std::move(units)), zones_(std::move(zones)) {}

std::string Formatter::format(const Value& value, const FormatOptions& options, const NumberFormat& numbers) const {
  // Values that date_value_text can show as a date, time or duration take that form before any
  // number handling.
  if (std::optional<std::string> dated = date_value_text(value, *zones_)) return *dated;
  std::optional<Decimal> number = value.number();
  if (!number) return std::string(kNoValue);
  // Precisions beyond 28 digits leave every decimal as it is; a value rounded
  // on request shows every digit it kept.
  const bool rounded_on_request = value.get(AttrKey::rounded) != nullptr;
  // Rounding is to options.precision places, halves away from zero: with precision 2, 2.345
  // becomes 2.35 and -2.345 becomes -2.35. A value carrying the rounded attribute is not rounded
  // again.
  Decimal rounded = rounded_on_request ? *number : number->round_dp(options.precision, RoundingMode::HalfAwayFromZero);
  std::optional<std::int64_t> repr = value.integer(AttrKey::repr);
  std::string text = repr ? represent(*number, rounded, *repr) : rounded.to_string();
  // Binary, octal and hexadecimal digits ("0x1f") take no sign of the locale's.
  const bool radix = text.size() > 1 && text[0] == '0' && text[1] >= 'a' && text[1] <= 'z';
  // The point format without grouping is the plain text, as every result was shown before formats.
  if (!radix && (options.group_digits || !numbers.is_point())) {
    // Scientific text still gets the locale's decimal sign but is never grouped.
    const bool sci = repr && *repr == static_cast<std::int64_t>(Repr::Sci);
    text = shown_in(text, numbers, options.group_digits && !sci);
  }
  // The unit format wraps the already localized number. A unit with no format leaves the number
  // bare.
  if (const std::string* unit_name = value.text(AttrKey::unit)) {
    if (std::optional<std::string> format = unit_format(*unit_name)) return apply_unit_format(*format, text);
  }
  return text;
}

// A registered unit's own format is tried first, then a format composed for a compound name; any
// other name has none.
std::optional<std::string> Formatter::unit_format(const std::string& unit_name) const {
  if (const Unit* unit = units_->find(unit_name)) return unit->format;
  if (is_compound_name(unit_name)) return compound_format(*units_, unit_name);
  return std::nullopt;
}

// The symbol is the unit format rendered around an empty number with surrounding spaces trimmed,
// so "%@ kg" gives "kg". When nothing is left after trimming, the name itself is returned.
std::string Formatter::unit_symbol(const std::string& unit_name) const {
  const std::optional<std::string> format = unit_format(unit_name);
  if (!format) return unit_name;
  std::string shown = apply_unit_format(*format, "");
  const std::size_t first = shown.find_first_not_of(' ');
  const std::size_t last = shown.find_last_not_of(' ');
  // last - first + 1 is the length of the trimmed stretch.
  return first == std::string::npos ? unit_name : shown.substr(first, last - first + 1);
}

}  // namespace sumlet
