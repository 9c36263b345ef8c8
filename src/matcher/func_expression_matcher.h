// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A function name directly followed by a number: its one argument.
class FuncExpressionMatcher final : public Matcher {
 public:
  FuncExpressionMatcher();

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return sequence_.min_length(); }

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
