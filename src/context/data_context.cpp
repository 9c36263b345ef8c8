// SPDX-License-Identifier: MIT
#include "context/data_context.h"

#include <algorithm>

namespace sumlet {

// One Carry write anywhere in the line is enough, whatever its position among the writes.
bool LineTrace::carried() const {
  return std::any_of(writes.begin(), writes.end(), [](const Event& event) { return event.kind == Write::Carry; });
}

// Only Set and Define writes carry a name. BlockLines and Carry events never match.
bool LineTrace::wrote(std::string_view name) const {
  return std::any_of(writes.begin(), writes.end(), [name](const Event& event) {
    return (event.kind == Write::Set || event.kind == Write::Define) && event.name == name;
  });
}

bool LineTrace::read(std::string_view name) const {
  return std::any_of(reads.begin(), reads.end(), [name](const auto& entry) { return entry.first == name; });
}

void DataContext::set_variable(std::string_view name, const Value& value) {
  assign(name, value);
  // The write is recorded after the store changes, in the order the line made it.
  if (trace_ != nullptr) trace_->writes.push_back({LineTrace::Write::Set, std::string(name), value});
}

void DataContext::assign(std::string_view name, const Value& value) {
  // Most writes replace a value ("prev" and "sum" after every line): found by the view, they make no key.
  if (auto found = variables_.find(name); found != variables_.end()) {
    found->second = value;
    return;
  }
  variables_.emplace(std::string(name), value);
  // A new variable becomes a phrase keyed by its own name. A variable that is only replaced keeps
  // its entry.
  add_variable_name(name, name);
}

void DataContext::add_variable_name(std::string_view key, std::string_view phrase) {
  // The table would not change, and the list lists only what changed it: "sum" set
  // after its alias "sum" leaves both as they were.
  if (names_ && names_->phrases.has_phrase(phrase)) return;
  // Copy on write: other contexts holding the old Names keep their table unchanged, and only this
  // one sees the added phrase.
  auto names = names_ ? std::make_shared<Names>(*names_) : std::make_shared<Names>();
  names->phrases.add_phrase_for(key, phrase);
  names->list.emplace_back(key, phrase);
  names_ = std::move(names);
}

void DataContext::add_variable_alias(std::string_view name, std::string_view alias) { add_variable_name(name, alias); }

std::shared_ptr<const VariableNameList> DataContext::variable_name_list() const {
  // Shares ownership of the whole Names block while pointing at its list alone.
  return names_ ? std::shared_ptr<const VariableNameList>(names_, &names_->list) : nullptr;
}

void DataContext::define_variable(std::string_view name, const Value& value) {
  assign(name, value);
  if (trace_ != nullptr) trace_->writes.push_back({LineTrace::Write::Define, std::string(name), value});
  // A name the document defines twice is listed only once. The list is copied before it grows,
  // just as the Names block is.
  if (is_defined_by_document(name)) return;
  auto names =
      document_names_ ? std::make_shared<DocumentNameList>(*document_names_) : std::make_shared<DocumentNameList>();
  names->emplace_back(name);
  document_names_ = std::move(names);
}

bool DataContext::is_defined_by_document(std::string_view name) const {
  if (!document_names_) return false;
  return std::find(document_names_->begin(), document_names_->end(), name) != document_names_->end();
}

const PhraseDetector& DataContext::variable_names() const {
  // Returned while no name has been added, so callers always get a table to search.
  static const PhraseDetector none;
  return names_ ? names_->phrases : none;
}

const Value* DataContext::find_variable(std::string_view name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : &it->second;
}

Value DataContext::get_variable(std::string_view name) const {
  const Value* found = find_variable(name);
  Value value = found != nullptr ? *found : Value();
  if (trace_ != nullptr) {
    // A read after a Carry marks the line as not replayable, but the read is still recorded.
    if (trace_->carried()) trace_->opaque = true;
    // A value the line wrote itself follows from what it read before.
    if (!trace_->wrote(name) && !trace_->read(name)) trace_->reads.emplace_back(name, value);
  }
  return value;
}

void DataContext::keep_line_value(const Value& value) {
  if (line_number_ == 0) return;
  if (line_values_.size() < line_number_) line_values_.resize(line_number_);
  line_values_[line_number_ - 1] = value;
}

const Value* DataContext::find_line_value(std::size_t number) const {
  if (number == 0 || number >= line_number_ || number > line_values_.size()) return nullptr;
  const Value& value = line_values_[number - 1];
  return value.empty() ? nullptr : &value;
}

Value DataContext::line_value(std::size_t number) const {
  const Value* found = find_line_value(number);
  Value value = found != nullptr ? *found : Value();
  if (trace_ != nullptr) {
    if (trace_->carried()) trace_->opaque = true;
    const bool read = std::any_of(trace_->line_reads.begin(), trace_->line_reads.end(),
                                  [number](const auto& entry) { return entry.first == number; });
    // Only the first read of each line number is recorded, with the value it saw then.
    if (!read) trace_->line_reads.emplace_back(number, value);
  }
  return value;
}

std::int64_t DataContext::block_lines() const {
  if (trace_ != nullptr) {
    if (trace_->carried()) trace_->opaque = true;
    const bool wrote = std::any_of(trace_->writes.begin(), trace_->writes.end(), [](const LineTrace::Event& event) {
      return event.kind == LineTrace::Write::BlockLines;
    });
    // The count is recorded only if the line has not set it itself and has not read it before.
    if (!wrote && !trace_->block_lines_read) trace_->block_lines_read = block_lines_;
  }
  return block_lines_;
}

void DataContext::set_block_lines(std::int64_t count) {
  block_lines_ = count;
  if (trace_ != nullptr) trace_->writes.push_back({LineTrace::Write::BlockLines, {}, Value(), count});
}

std::vector<std::string> DataContext::all_variables() const {
  std::vector<std::string> names;
  // Lists the names in the hash table's order.
  for (const auto& entry : variables_) names.push_back(entry.first);
  return names;
}

}  // namespace sumlet
