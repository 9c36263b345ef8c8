#pragma once

#include "matcher/matcher.h"

namespace sumlet {

// A pattern of one element, decided by the element's value alone.
class LeafMatcher : public Matcher {
 public:
  std::vector<Match> matches(const ElementList& list, std::size_t position) const final;

 protected:
  virtual bool accepts(const Value& value) const = 0;
};

}  // namespace sumlet
