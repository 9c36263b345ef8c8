#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A function name directly followed by a number: its one argument.
class FuncExpressionMatcher final : public Matcher {
 public:
  FuncExpressionMatcher();

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
