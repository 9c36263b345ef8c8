#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "matcher/matcher.h"

namespace sumlet {

// Any sub-matcher may match: all their matches, in sub-matcher order, repeats kept.
class OrMatcher final : public Matcher {
 public:
  explicit OrMatcher(std::vector<std::unique_ptr<Matcher>> matchers) : matchers_(std::move(matchers)) {}

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  std::vector<std::unique_ptr<Matcher>> matchers_;
};

}  // namespace sumlet
