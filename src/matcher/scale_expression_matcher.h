#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A number directly followed by a scale word: "5 thousand", "5k".
class ScaleExpressionMatcher final : public Matcher {
 public:
  ScaleExpressionMatcher();

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
