/*
 * Stores everything the pipeline keeps beside a request in one string-keyed map, where each entry
 * holds either a Value or a table of variables. The variables live in a single table under
 * kVarsKey, the evaluation level is an integer under kEvalLevelKey, and each currency rate sits
 * under its code. Every accessor returns an empty Value rather than failing when the key or
 * variable is missing.
 */
#include "data_context.h"

namespace sumlet {

void DataContext::set_value(std::string_view key, const Value& value) {
  entries_.insert_or_assign(std::string(key), value);
}

Value DataContext::value(std::string_view key) const {
  auto it = entries_.find(std::string(key));
  if (it == entries_.end()) return Value();
  // Null when the key holds the variables table, which gives the empty value.
  const Value* v = std::get_if<Value>(&it->second);
  return v != nullptr ? *v : Value();
}

const VariableTable* DataContext::variables() const {
  auto it = entries_.find(std::string(kVarsKey));
  return it == entries_.end() ? nullptr : std::get_if<VariableTable>(&it->second);
}

void DataContext::set_variable(std::string_view name, const Value& value) {
  // A missing key is inserted holding an empty Value, which the next line replaces with a table.
  DataContextValue& slot = entries_[std::string(kVarsKey)];
  // A plain value stored under "vars" is discarded for a fresh table.
  if (!std::holds_alternative<VariableTable>(slot)) slot = VariableTable{};
  std::get<VariableTable>(slot).insert_or_assign(std::string(name), value);
}

Value DataContext::get_variable(std::string_view name) const {
  const VariableTable* table = variables();
  if (table == nullptr) return Value();
  auto it = table->find(std::string(name));
  return it == table->end() ? Value() : it->second;
}

std::vector<std::string> DataContext::all_variables() const {
  std::vector<std::string> names;
  if (const VariableTable* table = variables()) {
    for (const auto& entry : *table) names.push_back(entry.first);
  }
  return names;
}

void DataContext::set_eval_level(std::int64_t level) { set_value(kEvalLevelKey, Value().with_int(level)); }

void DataContext::fill_rates(const std::vector<CurrencyRate>& rates) {
  // A code that appears again later overwrites the earlier rate.
  for (const CurrencyRate& rate : rates) set_value(rate.code, Value().with_number(rate.rate));
}

// 0 when the level is absent or is not stored as an integer.
std::int64_t DataContext::eval_level() const { return value(kEvalLevelKey).int_value().value_or(0); }

}  // namespace sumlet
