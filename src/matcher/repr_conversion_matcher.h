// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A number, the conversion operator "in" and a representation word: "255 in hex".
class ReprConversionMatcher final : public Matcher {
 public:
  ReprConversionMatcher();

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return sequence_.min_length(); }

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
