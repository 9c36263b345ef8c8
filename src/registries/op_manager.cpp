// SPDX-License-Identifier: MIT
#include "registries/op_manager.h"

namespace sumlet {

void OpManager::add_op(const std::string& name, std::optional<std::int64_t> priority,
                       const std::vector<std::string_view>& phrases) {
  // An absent priority leaves any earlier one for this name in place; only a present priority is
  // stored, replacing what was there.
  if (priority) priorities_.insert_or_assign(InternedText(name), *priority);
  for (std::string_view phrase : phrases) detector_.add_phrase_for(name, phrase);
}

}  // namespace sumlet
