// SPDX-License-Identifier: MIT
#include "units/unit_manager.h"

namespace sumlet {

namespace {

// One character, however many bytes: a symbol whose case is its meaning.
bool is_one_character(std::string_view phrase) {
  if (phrase.empty()) return false;
  std::size_t at = 1;
  while (at < phrase.size() && (static_cast<unsigned char>(phrase[at]) & 0xC0) == 0x80) ++at;
  return at == phrase.size();
}

}  // namespace

void UnitManager::add_unit(Unit unit, const std::vector<std::string_view>& phrases) {
  // A one-letter symbol matches only as written: "M" after a number is a
  // million, never the metre, and "G" is no gram.
  for (std::string_view phrase : phrases) {
    detector_.add_normalized_phrase_for(unit.name, phrase, !is_one_character(phrase));
  }
  if (unit.currency) currencies_.insert(InternedText(unit.name));
  std::string name = unit.name;
  units_.insert_or_assign(std::move(name), std::move(unit));
}

const Unit* UnitManager::find(std::string_view name) const {
  auto it = units_.find(std::string(name));
  return it == units_.end() ? nullptr : &it->second;
}

}  // namespace sumlet
