// SPDX-License-Identifier: MIT
#include "number/number_format.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <cstring>

namespace sumlet {

namespace {

// The locale part of an environment name: its encoding and modifier say nothing of numbers.
std::string bare_locale_name(std::string_view name) { return std::string(name.substr(0, name.find_first_of(".@"))); }

// Scans ICU's available locales for one with the same language code. A language with no locale
// data then gives nothing, rather than symbols from ICU's fallback data.
bool ships_language(const char* language) {
  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    if (std::strcmp(available[i].getLanguage(), language) == 0) return true;
  }
  return false;
}

// ICU returns the symbol as a UnicodeString; it is converted to UTF-8 for NumberFormat's
// std::string fields.
std::string symbol_text(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol key) {
  std::string text;
  symbols.getSymbol(key).toUTF8String(text);
  return text;
}

bool is_latin_group_sign(std::string_view sign) {
  // The signs accepted are the point, comma, apostrophe, right single quotation mark, space,
  // no-break space and narrow no-break space.
  for (std::string_view known : {".", ",", "'", "\u2019", " ", "\u00A0", "\u202F"}) {
    if (sign == known) return true;
  }
  return false;
}

}  // namespace

const NumberFormat& NumberFormat::point() {
  // This is a function-local static built once from the member defaults, which are the point
  // format.
  static const NumberFormat kPoint;
  return kPoint;
}

std::optional<NumberFormat> number_format_of_locale(std::string_view name) {
  const std::string bare = bare_locale_name(name);
  if (bare.empty() || bare == "C" || bare == "POSIX") return NumberFormat::point();
  const icu::Locale locale = icu::Locale::createCanonical(bare.c_str());
  if (locale.isBogus() || !ships_language(locale.getLanguage())) return std::nullopt;
  // Every English locale takes the point format before its ICU symbols are read, so its
  // dotted_dates stays false.
  if (std::strcmp(locale.getLanguage(), "en") == 0) return NumberFormat::point();
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return std::nullopt;
  NumberFormat format;
  format.decimal = symbol_text(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
  format.group = symbol_text(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
  // Signs of other scripts (the Arabic decimal sign) are read and shown as the point format's.
  if (format.decimal != "," && format.decimal != ".") format.decimal = ".";
  // A group sign that equals the decimal sign or is not one of the known signs becomes the other
  // of comma and point: decimal "," gives group ".".
  if (format.group == format.decimal || !is_latin_group_sign(format.group))
    format.group = format.decimal == "," ? "." : ",";
  format.comma_decimal = format.decimal == ",";
  format.apostrophe_groups = !format.comma_decimal && (format.group == "'" || format.group == "\u2019");
  // dotted_dates is set for every non-English locale that reaches this line.
  format.dotted_dates = true;
  return format;
}

}  // namespace sumlet
