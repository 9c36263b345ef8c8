// SPDX-License-Identifier: MIT
// Text and binary-float conversions of the decimal.
#include <algorithm>
#include <cmath>
#include <string>

#include "number/decimal.h"
#include "number/decimal_builder.h"

namespace sumlet {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Fractional digits kept exactly while parsing; later ones only steer rounding.
constexpr std::size_t kKeptFractionDigits = 40;

Tail tail_of_digits(std::string_view digits) {
  if (digits.empty()) return Tail::Zero;
  bool rest_zero = digits.find_first_not_of('0', 1) == std::string_view::npos;
  if (digits[0] > '5') return Tail::AboveHalf;
  if (digits[0] == '5') return rest_zero ? Tail::Half : Tail::AboveHalf;
  return digits[0] == '0' && rest_zero ? Tail::Zero : Tail::BelowHalf;
}

std::string mantissa_digits(u128 m) {
  if (m == 0) return "0";
  std::string digits;
  while (m != 0) {
    digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  return {digits.rbegin(), digits.rend()};
}

// Drops the last digit, rounding half up, as the float conversion asks for.
void drop_digit_half_up(WideUInt& m) {
  if (m.divmod_small(10) >= 5) m.add_small(1);
}

struct NumberText {
  bool negative = false;
  std::string integer;  // without leading zeros
  std::string fraction;
};

// Digits with at most one point, an optional sign, underscores after the first digit.
std::optional<NumberText> scan_number(std::string_view text) {
  NumberText number;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    number.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  bool seen_point = false;
  bool seen_digit = false;
  for (char c : text) {
    if (is_digit(c)) {
      if (seen_point) {
        number.fraction.push_back(c);
      } else if (c != '0' || !number.integer.empty()) {
        number.integer.push_back(c);
      }
      seen_digit = true;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c != '_' || !seen_digit) {
      return std::nullopt;
    }
  }
  if (!seen_digit) return std::nullopt;
  return number;
}

WideUInt digits_value(std::string_view digits) {
  WideUInt value;
  for (char c : digits) {
    value.mul_small(10);
    value.add_small(static_cast<std::uint32_t>(c - '0'));
  }
  return value;
}

struct ScientificText {
  NumberText mantissa;
  long exponent = 0;
};

// A plain mantissa, "e" or "E", a signed power of ten.
std::optional<ScientificText> scan_scientific(std::string_view text) {
  std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return std::nullopt;
  std::optional<NumberText> number = scan_number(text.substr(0, e));
  std::string_view exponent_text = text.substr(e + 1);
  bool exponent_negative = false;
  if (!exponent_text.empty() && (exponent_text[0] == '-' || exponent_text[0] == '+')) {
    exponent_negative = exponent_text[0] == '-';
    exponent_text.remove_prefix(1);
  }
  if (!number || exponent_text.empty()) return std::nullopt;
  long exponent = 0;
  for (char c : exponent_text) {
    if (!is_digit(c)) return std::nullopt;
    // Saturating: far beyond any representable power, the outcome no longer changes.
    exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
  }
  return ScientificText{std::move(*number), exponent_negative ? -exponent : exponent};
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
  std::optional<NumberText> number = scan_number(text);
  // 2^96 has 29 digits; anything longer cannot fit whatever the rounding.
  if (!number || number->integer.size() > 29) return std::nullopt;
  const std::string& fraction = number->fraction;
  if (number->integer.size() + fraction.size() <= kMaxPow10Below2To64) {
    // The usual literal fits 64 bits exactly: nothing to round.
    std::uint64_t m = 0;
    for (char c : number->integer) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : fraction) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    return DecimalBuilder::make(m, static_cast<unsigned>(fraction.size()), number->negative);
  }
  std::size_t kept = std::min(fraction.size(), kKeptFractionDigits);
  WideUInt mantissa = digits_value(number->integer);
  for (std::size_t i = 0; i < kept; ++i) {
    mantissa.mul_small(10);
    mantissa.add_small(static_cast<std::uint32_t>(fraction[i] - '0'));
  }
  Tail tail = tail_of_digits(std::string_view(fraction).substr(kept));
  return DecimalBuilder::round_to_fit(mantissa, static_cast<unsigned>(kept), number->negative, tail);
}

std::optional<Decimal> Decimal::parse_scientific(std::string_view text) {
  std::optional<ScientificText> scanned = scan_scientific(text);
  if (!scanned) return std::nullopt;
  const NumberText& number = scanned->mantissa;
  // Work on the exact digits: parse() would round away fractional digits that
  // the exponent may still shift into range.
  std::string digits = number.integer + number.fraction;
  long scale = static_cast<long>(number.fraction.size()) - scanned->exponent;
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return DecimalBuilder::make(0, static_cast<unsigned>(std::clamp(scale, 0L, static_cast<long>(kMaxScale))), false);
  }
  digits.erase(0, first);
  if (static_cast<long>(digits.size()) - scale > 29) return std::nullopt;
  if (scale < 0) {
    digits.append(static_cast<std::size_t>(-scale), '0');
    scale = 0;
  }
  if (scale <= static_cast<long>(kMaxScale)) {
    return DecimalBuilder::round_to_fit(digits_value(digits), static_cast<unsigned>(scale), number.negative);
  }
  // Digits past 28 places only steer the rounding. With zeros between the 28th
  // place and the first digit, all that is dropped lies below half.
  std::size_t excess = static_cast<std::size_t>(scale - static_cast<long>(kMaxScale));
  std::size_t kept = digits.size() > excess ? digits.size() - excess : 0;
  Tail tail = excess > digits.size() ? Tail::BelowHalf : tail_of_digits(std::string_view(digits).substr(kept));
  digits.resize(kept);
  return DecimalBuilder::round_to_fit(digits_value(digits), kMaxScale, number.negative, tail,
                                      RoundingMode::HalfAwayFromZero);
}

bool Decimal::has_plain_form(std::string_view text) { return scan_number(text).has_value(); }

bool Decimal::has_scientific_form(std::string_view text) { return scan_scientific(text).has_value(); }

std::string Decimal::to_string() const {
  std::string digits = mantissa_digits(mantissa());
  if (digits.size() <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
  if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
  if (negative_) digits.insert(0, 1, '-');
  return digits;
}

std::string Decimal::to_scientific_string() const {
  if (is_zero()) return "0e0";
  std::string digits = mantissa_digits(mantissa());
  long exponent = static_cast<long>(digits.size()) - 1 - static_cast<long>(scale_);
  std::string text = negative_ ? "-" : "";
  text.push_back(digits[0]);
  if (digits.find_first_not_of('0', 1) != std::string::npos) {
    text.push_back('.');
    text.append(digits, 1);
  }
  return text + "e" + std::to_string(exponent);
}

std::optional<Decimal> Decimal::from_f64(double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 0x1p96) return std::nullopt;
  // Below 1e-29 the digits kept would all round away at scale 28.
  if (std::fabs(v) < 1e-29) return Decimal();
  bool negative = v < 0;
  int exponent = 0;
  double fraction = std::frexp(std::fabs(v), &exponent);
  WideUInt m = WideUInt::from_u128(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
  exponent -= 53;
  unsigned scale = 0;
  if (exponent >= 0) {
    m = m << static_cast<unsigned>(exponent);
  } else {
    // m * 2^-k = m * 5^k / 10^k: the float written out in decimal, exactly.
    for (int k = -exponent; k > 0; --k) m.mul_small(5);
    scale = static_cast<unsigned>(-exponent);
  }
  while (m.bit_length() > 52 && scale > 0) {
    drop_digit_half_up(m);
    --scale;
  }
  // One rounding to the finest scale; dropping digit by digit here could round up twice.
  if (scale > kMaxScale) {
    m = DecimalBuilder::drop_digits(m, scale - kMaxScale, negative, Tail::Zero, RoundingMode::HalfAwayFromZero);
    scale = kMaxScale;
  }
  if (m.is_zero()) return Decimal();
  scale -= m.remove_trailing_zeros(scale);
  return DecimalBuilder::make(m.low_u128(), scale, negative);
}

}  // namespace sumlet
