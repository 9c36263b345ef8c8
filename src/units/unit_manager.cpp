#include "units/unit_manager.h"

namespace sumlet {

void UnitManager::add_unit(Unit unit, const std::vector<std::string_view>& phrases) {
  for (std::string_view phrase : phrases) detector_.add_normalized_phrase_for(unit.name, phrase);
  std::string name = unit.name;
  units_.insert_or_assign(std::move(name), std::move(unit));
}

const Unit* UnitManager::find(std::string_view name) const {
  auto it = units_.find(std::string(name));
  return it == units_.end() ? nullptr : &it->second;
}

}  // namespace sumlet
