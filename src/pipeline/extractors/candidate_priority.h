// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace sumlet::candidate_priority {

// Where two extractors claim overlapping text, the candidate with the higher
// priority wins (then the one starting further right, then the longer one).
// Numbers, functions, scales and variables carry none and count as 0, so any
// of these tokens beats them on the words they share.
inline constexpr std::int64_t kUnit = 10;               // a unit's word over a scale's or variable's ("M")
inline constexpr std::int64_t kFunctionCall = 12;       // "min(3, 9)" over minutes; a variable "min = 3" still wins
inline constexpr std::int64_t kDocumentVariable = 15;   // "hours = 38", then "hours * 2": the variable
inline constexpr std::int64_t kOperator = 20;           // an operator phrase over a unit read into its words
inline constexpr std::int64_t kNumberWords = 21;        // "twenty-five" over its minus, "hundred and five" over "and"
inline constexpr std::int64_t kDocumentOperand = 21;    // "x = 3", then "x * 2": where no operator could stand
inline constexpr std::int64_t kUnitInContext = 22;      // "in" after feet over the conversion, "m^2" over the power
inline constexpr std::int64_t kFunctionPhrase = 23;     // a name of several words: "cube root of" over "of"
inline constexpr std::int64_t kRounding = 24;           // "to 3 dp" over the conversion "to" and the number
inline constexpr std::int64_t kBinOctLiteral = 20;      // "0b101" over "b" the bit
inline constexpr std::int64_t kApostropheGrouped = 23;  // "1'234.50" over the feet mark after its "1"
inline constexpr std::int64_t kScientific = 25;         // "1e-3" over the constant e and the minus sign
inline constexpr std::int64_t kFractionOf = 26;         // "3/5 of" over the division inside it
inline constexpr std::int64_t kHexLiteral = 30;         // "0x1e3" over the scientific "1e3" inside it
inline constexpr std::int64_t kLineReference = 35;      // "line 3" over the number 3 in it
inline constexpr std::int64_t kDate = 40;          // "Mar 3, 2026" over the number "3, 2026", "3pm" over picometres
inline constexpr std::int64_t kDocumentName = 50;  // "cost per guest = $18": the name of several words, whole

}  // namespace sumlet::candidate_priority
