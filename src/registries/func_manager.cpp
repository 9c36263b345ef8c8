// SPDX-License-Identifier: MIT
#include "registries/func_manager.h"

namespace sumlet {

void FuncManager::add_func(std::string name, const std::vector<std::string_view>& phrases,
                           std::shared_ptr<const Func> func, Call call) {
  // Parenthesized functions are registered with their own detector, apart from the plain phrases.
  PhraseDetector& detector = call == Call::Parenthesized ? call_detector_ : detector_;
  for (std::string_view phrase : phrases) detector.add_phrase_for(name, phrase);
  // A name registered again replaces the earlier function.
  funcs_.insert_or_assign(std::move(name), std::move(func));
}

const Func* FuncManager::find(std::string_view name) const {
  // Null when no function is registered under this name.
  auto found = funcs_.find(std::string(name));
  return found == funcs_.end() ? nullptr : found->second.get();
}

}  // namespace sumlet
