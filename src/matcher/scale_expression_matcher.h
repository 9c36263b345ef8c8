// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A number directly followed by a scale word: "5 thousand", "5k".
class ScaleExpressionMatcher final : public Matcher {
 public:
  ScaleExpressionMatcher();

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return sequence_.min_length(); }

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
