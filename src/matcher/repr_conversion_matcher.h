#pragma once

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A number, the conversion operator "in" and a representation word: "255 in hex".
class ReprConversionMatcher final : public Matcher {
 public:
  ReprConversionMatcher();

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  SequenceMatcher sequence_;
};

}  // namespace sumlet
