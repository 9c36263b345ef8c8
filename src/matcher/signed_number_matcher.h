#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A "-" or "+" operator directly followed by a number.
class SignedNumberMatcher final : public Matcher {
 public:
  SignedNumberMatcher();

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
