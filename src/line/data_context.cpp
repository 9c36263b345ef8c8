// SPDX-License-Identifier: MIT
#include "line/data_context.h"

#include <algorithm>

namespace sumlet {

// The evaluation level lives apart from the entries. Storing under its key replaces the level,
// even one set as an integer, and leaves the entries untouched.
void DataContext::set_value(std::string_view key, const Value& value) {
  if (key == kEvalLevelKey) {
    level_ = value;
    return;
  }
  // Storing under the variables key replaces whatever table was there, so the cached name detector
  // and the list of document-defined names are dropped with it.
  if (key == kVarsKey) {
    names_.reset();
    document_names_.reset();
  }
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace(std::string(key), value);
  }
}

const Value* DataContext::stored_value(std::string_view key) const {
  // Gives null when the key is absent, or when its slot holds an integer level or a variable table
  // rather than a plain value.
  if (key == kEvalLevelKey) return std::get_if<Value>(&level_);
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<Value>(&it->second);
}

Value DataContext::value(std::string_view key) const {
  if (key == kEvalLevelKey) {
    // An integer level is wrapped as an integer value; otherwise the lookup falls through to the
    // stored value.
    if (const auto* level = std::get_if<std::int64_t>(&level_)) return Value().with_int(*level);
  }
  const Value* v = stored_value(key);
  return v != nullptr ? *v : Value();
}

const VariableTable* DataContext::variables() const {
  auto it = entries_.find(kVarsKey);
  return it == entries_.end() ? nullptr : std::get_if<VariableTable>(&it->second);
}

void DataContext::set_variable(std::string_view name, const Value& value) {
  auto it = entries_.find(kVarsKey);
  if (it == entries_.end()) it = entries_.emplace(std::string(kVarsKey), VariableTable{}).first;
  DataContextValue& slot = it->second;
  // A plain value stored under "vars" is discarded for a fresh table.
  if (!std::holds_alternative<VariableTable>(slot)) slot = VariableTable{};
  // The name goes into the detector only when insert_or_assign inserted it; reassigning an
  // existing variable leaves the detector as it is.
  if (std::get<VariableTable>(slot).insert_or_assign(std::string(name), value).second) add_variable_name(name);
}

void DataContext::add_variable_name(std::string_view name) {
  // The current detector is copied, never edited in place, and the copy with the new phrase takes
  // its place.
  auto names = names_ ? std::make_shared<PhraseDetector>(*names_) : std::make_shared<PhraseDetector>();
  names->add_phrase_for(name, name);
  names_ = std::move(names);
}

void DataContext::add_variable_alias(std::string_view name, std::string_view alias) {
  auto names = names_ ? std::make_shared<PhraseDetector>(*names_) : std::make_shared<PhraseDetector>();
  // Adds the alias as another phrase for the name, by the same copy-and-replace step.
  names->add_phrase_for(name, alias);
  names_ = std::move(names);
}

void DataContext::define_variable(std::string_view name, const Value& value) {
  set_variable(name, value);
  // The document's list records each name once, however often it is defined.
  if (is_defined_by_document(name)) return;
  auto names = document_names_ ? std::make_shared<std::vector<std::string>>(*document_names_)
                               : std::make_shared<std::vector<std::string>>();
  names->emplace_back(name);
  document_names_ = std::move(names);
}

bool DataContext::is_defined_by_document(std::string_view name) const {
  if (!document_names_) return false;
  return std::find(document_names_->begin(), document_names_->end(), name) != document_names_->end();
}

const PhraseDetector& DataContext::variable_names() const {
  static const PhraseDetector none;
  // With no names yet, a shared empty detector is returned, so callers always get a reference.
  return names_ ? *names_ : none;
}

Value DataContext::get_variable(std::string_view name) const {
  const VariableTable* table = variables();
  // A missing table and a missing name both give a default Value.
  if (table == nullptr) return Value();
  auto it = table->find(name);
  return it == table->end() ? Value() : it->second;
}

std::vector<std::string> DataContext::all_variables() const {
  std::vector<std::string> names;
  if (const VariableTable* table = variables()) {
    for (const auto& entry : *table) names.push_back(entry.first);
  }
  return names;
}

void DataContext::set_eval_level(std::int64_t level) { level_ = level; }

void DataContext::fill_rates(const std::vector<CurrencyRate>& rates) {
  // Each rate is stored as a number under its currency code, overwriting any earlier rate for that
  // code.
  for (const CurrencyRate& rate : rates) set_value(rate.code, Value().with_number(rate.rate));
}

std::int64_t DataContext::eval_level() const {
  if (const auto* level = std::get_if<std::int64_t>(&level_)) return *level;
  const Value* stored = std::get_if<Value>(&level_);
  // A level stored as a Value gives its integer, or 0 when it holds none; no level at all also
  // gives 0.
  return stored != nullptr ? stored->int_value().value_or(0) : 0;
}

}  // namespace sumlet
