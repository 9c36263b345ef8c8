// What the calculator registers after its stages exist: constants and operators.
#include <array>

#include "calc/calc_engine.h"

namespace sumlet {

namespace {

struct OpRow {
  const char* name;
  std::optional<std::int64_t> priority;  // lower binds looser; none: never splits a line
  const char* variants_key;              // vocabulary key of its phrases, or null
  std::array<const char*, 2> phrases;    // fixed phrases after the vocabulary's
};

// ORDER: registration order decides which operator keeps a phrase two of them claim.
constexpr OpRow kOperators[] = {
    {"+", 10, "plus.variants", {}},  // "and" here means addition; bitwise and is "&" only
    {"-", 10, "minus.variants", {}},
    {"*", 20, "multiply.variants", {"X", "x"}},
    {"/", 20, "divide.variants", {}},
    {"(", std::nullopt, nullptr, {"("}},
    {")", std::nullopt, nullptr, {")"}},
    {"in", std::nullopt, "conversion.variants", {}},
    {"exp", 40, nullptr, {"^", "\u02C6"}},  // U+02C6, the modifier circumflex some keyboards type
    {"mod", 30, nullptr, {"mod"}},
    {"and", 30, nullptr, {"&"}},
    {"or", 30, nullptr, {"|"}},
    {"xor", 30, nullptr, {"xor"}},
    {"lshift", 30, nullptr, {"<<"}},
    {"rshift", 30, nullptr, {">>"}},
    {"of", 1, "percent_of.variants", {}},  // the percentage operators bind loosest
    {"on", 1, "percent_on.variants", {}},
    {"off", 1, "percent_off.variants", {}},
    {"aspof", 1, "as_a_percent_of.variants", {}},
    {"aspon", 1, "as_a_percent_on.variants", {}},
    {"aspoff", 1, "as_a_percent_off.variants", {}},
    {"pofw", 1, "percent_of_what_is.variants", {}},
    {"ponw", 1, "percent_on_what_is.variants", {}},
    {"poffw", 1, "percent_off_what_is.variants", {}},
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
}

void CalcEngine::add_ops() {
  for (const OpRow& row : kOperators) {
    std::vector<std::string_view> phrases;
    if (row.variants_key != nullptr) phrases = localizer_.get_strings(row.variants_key);
    for (const char* phrase : row.phrases) {
      if (phrase != nullptr) phrases.emplace_back(phrase);
    }
    registries_.ops->add_op(row.name, row.priority, phrases);
  }
}

}  // namespace sumlet
