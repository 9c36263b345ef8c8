// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/matcher.h"

namespace sumlet {

// A pattern of one element, decided by the element's value alone.
class LeafMatcher : public Matcher {
 public:
  Matches matches(const ElementList& list, std::size_t position) const final;
  std::size_t min_length() const final { return 1; }

 protected:
  virtual bool accepts(const Value& value) const = 0;
};

}  // namespace sumlet
