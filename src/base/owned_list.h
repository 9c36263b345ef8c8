// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace sumlet {

// A vector of owned parts from a fixed set of them, for stage and matcher
// lists (an initializer list cannot hand over unique_ptrs).
template <typename Base, typename... Ts>
std::vector<std::unique_ptr<Base>> owned_list(std::unique_ptr<Ts>... parts) {
  std::vector<std::unique_ptr<Base>> list;
  list.reserve(sizeof...(Ts));
  (list.push_back(std::move(parts)), ...);
  return list;
}

}  // namespace sumlet
