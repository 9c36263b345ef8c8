// SPDX-License-Identifier: MIT
// What the calculator registers after its stages exist: constants and operators.
#include <array>

#include "calc/calc_engine.h"
#include "pipeline/extractors/var_extractor.h"
#include "pipeline/stages/token_eval.h"
#include "registries/op_keys.h"
#include "units/currency.h"

namespace sumlet {

namespace {

struct OpRow {
  std::string_view name;
  std::optional<std::int64_t> priority;  // lower binds looser; none: never splits a line
  const char* variants_key;              // vocabulary key of its phrases, or null
  std::array<const char*, 2> phrases;    // fixed phrases after the vocabulary's
};

// ORDER: registration order decides which operator keeps a phrase two of them claim.
constexpr OpRow kOperators[] = {
    {op_key::kAdd, 10, "plus.variants", {}},  // "and" here means addition; bitwise and is "&" only
    {op_key::kSubtract, 10, "minus.variants", {}},
    {op_key::kMultiply, 20, "multiply.variants", {"X", "x"}},
    {op_key::kDivide, 20, "divide.variants", {}},
    {op_key::kOpenGroup, std::nullopt, nullptr, {"("}},
    {op_key::kCloseGroup, std::nullopt, nullptr, {")"}},
    {op_key::kConvert, std::nullopt, "conversion.variants", {}},
    {op_key::kPower, 40, "power.variants", {"^", "\u02C6"}},  // U+02C6, the modifier circumflex some keyboards type
    {op_key::kModulo, 30, "modulo.variants", {"mod"}},
    {op_key::kBitAnd, 30, nullptr, {"&"}},
    {op_key::kBitOr, 30, nullptr, {"|"}},
    {op_key::kBitXor, 30, nullptr, {"xor"}},
    {op_key::kShiftLeft, 30, nullptr, {"<<"}},
    {op_key::kShiftRight, 30, nullptr, {">>"}},
    {op_key::kPer, std::nullopt, "per.variants", {}},           // never splits: it only joins units
    {op_key::kAtPrice, std::nullopt, "at_price.variants", {}},  // becomes a multiplication where it ties
    {op_key::kPercentOf, 1, "percent_of.variants", {}},         // the percentage operators bind loosest
    {op_key::kPercentOn, 1, "percent_on.variants", {}},
    {op_key::kPercentOff, 1, "percent_off.variants", {}},
    {op_key::kAsPercentOf, 1, "as_a_percent_of.variants", {}},
    {op_key::kAsPercentOn, 1, "as_a_percent_on.variants", {}},
    {op_key::kAsPercentOff, 1, "as_a_percent_off.variants", {}},
    {op_key::kPercentOfWhatIs, 1, "percent_of_what_is.variants", {}},
    {op_key::kPercentOnWhatIs, 1, "percent_on_what_is.variants", {}},
    {op_key::kPercentOffWhatIs, 1, "percent_off_what_is.variants", {}},
    {op_key::kWhatPercentOf, std::nullopt, "what_percent_of.variants", {}},  // read whole by IsEval
    {op_key::kOfWhat, std::nullopt, "of_what.variants", {}},
    {op_key::kOffWhat, std::nullopt, "off_what.variants", {}},
    {op_key::kOnWhat, std::nullopt, "on_what.variants", {}},
    {op_key::kIs, std::nullopt, "is.variants", {}},
};

}  // namespace

void CalcEngine::add_vars() {
  // 28 fractional digits for pi and e, as many as the decimal holds.
  static constexpr std::pair<const char*, const char*> kConstants[] = {
      {"pi", "3.1415926535897932384626433833"},
      {"\u03C0", "3.1415926535897932384626433833"},
      {"e", "2.7182818284590452353602874714"},
      {"r", "8.3144598"},  // the molar gas constant
  };
  for (const auto& [name, digits] : kConstants) data_.set_variable(name, Value().with_number(*Decimal::parse(digits)));
  // The block's running total and average, under each of their spellings.
  for (std::string_view phrase : localizer_.get_strings("sum.variants")) {
    data_.add_variable_alias(TokenEval::kSum, phrase);
    running_names_.emplace_back(phrase);
  }
  for (std::string_view phrase : localizer_.get_strings("avg.variants")) {
    data_.add_variable_alias(VarExtractor::kAverage, phrase);
    running_names_.emplace_back(phrase);
  }
  running_names_.emplace_back(TokenEval::kPrev);
}

void CalcEngine::add_currencies() {
  // Amounts keep their currency before any rate arrives: only a conversion between two needs one.
  std::vector<std::string> codes = known_currency_codes(localizer_);
  std::erase_if(codes, [this](const std::string& code) { return !usable_currency_code(code); });
  add_currency_units(codes, localizer_, *registries_.units);
  registered_codes_.insert(codes.begin(), codes.end());
}

void CalcEngine::add_ops() {
  for (const OpRow& row : kOperators) {
    std::vector<std::string_view> phrases;
    if (row.variants_key != nullptr) phrases = localizer_.get_strings(row.variants_key);
    for (const char* phrase : row.phrases) {
      if (phrase != nullptr) phrases.emplace_back(phrase);
    }
    registries_.ops->add_op(std::string(row.name), row.priority, phrases);
  }
}

}  // namespace sumlet
