// SPDX-License-Identifier: MIT
// The number format setting: how the window reads and shows numbers, as the locale it names in each request.

export const NUMBER_FORMATS = [
  { id: "system", label: "As the system" },
  { id: "point", label: "Decimal point" },
  { id: "comma", label: "Decimal comma" },
];
export const DEFAULT_NUMBER_FORMAT = "system";
// The system's locale as the shell reads it, until it has: numbers with a decimal point.
export const NO_SYSTEM_LOCALE = { locale: "", decimalComma: false };

// A locale that writes each decimal sign, for a system whose own writes the other.
const POINT_LOCALE = "en_US";
const COMMA_LOCALE = "de_DE";

export const isNumberFormat = (id) => NUMBER_FORMATS.some((format) => format.id === id);

// The locale a request names for the setting `id`, given the system's ({locale, decimalComma}): the system's own
// wherever it writes the sign asked for, so its digit grouping stays.
export function requestLocale(id, system) {
  if (id === "point" && system.decimalComma) return POINT_LOCALE;
  if (id === "comma" && !system.decimalComma) return COMMA_LOCALE;
  return system.locale;
}
