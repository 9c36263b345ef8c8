// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A "-" or "+" operator directly followed by a number.
class SignedNumberMatcher final : public Matcher {
 public:
  SignedNumberMatcher();

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return sequence_.min_length(); }

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
