#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "matcher/matcher.h"

namespace sumlet {

// The sub-matcher list of a composite, from a fixed set of matchers (an initializer
// list cannot hand over unique_ptrs).
template <typename... Ms>
std::vector<std::unique_ptr<Matcher>> matcher_list(std::unique_ptr<Ms>... matchers) {
  std::vector<std::unique_ptr<Matcher>> list;
  list.reserve(sizeof...(Ms));
  (list.push_back(std::move(matchers)), ...);
  return list;
}

}  // namespace sumlet
