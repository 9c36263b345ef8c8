#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "currency_json_parser.h"
#include "value.h"

namespace sumlet {

using VariableTable = std::unordered_map<std::string, Value>;
using DataContextValue = std::variant<Value, VariableTable>;

// The store beside the pipeline: variables ("pi", "prev", "sum" ...) under the
// key "vars", the evaluation level under "eval_level", and currency rates
// under their codes. Each request works on its own copy of the base store.
class DataContext {
 public:
  static constexpr std::string_view kVarsKey = "vars";
  static constexpr std::string_view kEvalLevelKey = "eval_level";

  // Replaces whatever the key held, a variables table included.
  void set_value(std::string_view key, const Value& value);
  // An empty value when the key is absent or holds the variables table.
  Value value(std::string_view key) const;

  void set_variable(std::string_view name, const Value& value);
  // An empty value when there is no such variable.
  Value get_variable(std::string_view name) const;
  // In no particular order.
  std::vector<std::string> all_variables() const;

  void set_eval_level(std::int64_t level);
  // 0 when no integral level is stored.
  std::int64_t eval_level() const;

  // Stores each rate under its code, in order; a later code replaces an earlier one.
  void fill_rates(const std::vector<CurrencyRate>& rates);

 private:
  const VariableTable* variables() const;

  std::unordered_map<std::string, DataContextValue> entries_;
};

}  // namespace sumlet
