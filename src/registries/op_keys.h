// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace sumlet::op_key {

// The keys an operator element's `op` attribute holds, whatever phrase the
// user typed ("plus", "and" and "+" all give kAdd). The registration table and
// the stages that act on operators name them from here.
inline constexpr std::string_view kAdd = "+";
inline constexpr std::string_view kSubtract = "-";
inline constexpr std::string_view kMultiply = "*";
inline constexpr std::string_view kDivide = "/";
inline constexpr std::string_view kOpenGroup = "(";
inline constexpr std::string_view kCloseGroup = ")";
inline constexpr std::string_view kConvert = "in";  // "in", "into", "as", "to": a unit or representation change
inline constexpr std::string_view kPower = "exp";
inline constexpr std::string_view kModulo = "mod";
inline constexpr std::string_view kBitAnd = "and";
inline constexpr std::string_view kBitOr = "or";
inline constexpr std::string_view kBitXor = "xor";
inline constexpr std::string_view kShiftLeft = "lshift";
inline constexpr std::string_view kShiftRight = "rshift";
inline constexpr std::string_view kFactorial = "!";  // postfix: 5! = 120
inline constexpr std::string_view kPer = "per";      // joins units into a rate: km per hour
// A count at a price, "4 nights at €92", "12 h @ $30/h": multiplication where
// it ties the two, a word anywhere else.
inline constexpr std::string_view kAtPrice = "@";

// Percentage phrases, each with an example of what it computes.
inline constexpr std::string_view kPercentOf = "of";            // 20% of 50 = 10
inline constexpr std::string_view kPercentOn = "on";            // 20% on 50 = 60
inline constexpr std::string_view kPercentOff = "off";          // 20% off 50 = 40
inline constexpr std::string_view kAsPercentOf = "aspof";       // 10 as a % of 50 = 20%
inline constexpr std::string_view kAsPercentOn = "aspon";       // 60 as a % on 50 = 20%
inline constexpr std::string_view kAsPercentOff = "aspoff";     // 40 as a % off 50 = 20%
inline constexpr std::string_view kPercentOfWhatIs = "pofw";    // 20% of what is 10 = 50
inline constexpr std::string_view kPercentOnWhatIs = "ponw";    // 20% on what is 60 = 50
inline constexpr std::string_view kPercentOffWhatIs = "poffw";  // 20% off what is 40 = 50
// The questions asked around a value rather than between two: "what % of 20
// is 5" (25%) and "25 is 10% of what" (250). "is" joins their two halves.
inline constexpr std::string_view kWhatPercentOf = "wpof";
inline constexpr std::string_view kOfWhat = "ofw";
inline constexpr std::string_view kOffWhat = "offw";  // "60 is 25% off what" (80)
inline constexpr std::string_view kOnWhat = "onw";    // "$126 is 5% on what" ($120)
inline constexpr std::string_view kIs = "is";

// The unit a percentage carries.
inline constexpr std::string_view kPercentUnit = "%";

}  // namespace sumlet::op_key
