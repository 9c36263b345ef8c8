// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "base/owned_list.h"
#include "matcher/matcher.h"

namespace sumlet {

// The sub-matcher list of a composite, from a fixed set of matchers.
template <typename... Ms>
std::vector<std::unique_ptr<Matcher>> matcher_list(std::unique_ptr<Ms>... matchers) {
  return owned_list<Matcher>(std::move(matchers)...);
}

}  // namespace sumlet
