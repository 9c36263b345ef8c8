#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "matcher/matcher.h"

namespace sumlet {

// Every sub-matcher must match at the position; the result is all their matches
// without repeats, so leaf tests combine into one match of the element.
class AndMatcher final : public Matcher {
 public:
  explicit AndMatcher(std::vector<std::unique_ptr<Matcher>> matchers) : matchers_(std::move(matchers)) {}

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  std::vector<std::unique_ptr<Matcher>> matchers_;
};

}  // namespace sumlet
