// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>

#include "matcher/matcher.h"

namespace sumlet {

// Non-overlapping occurrences of the sub-matcher from the position on, left to right,
// taking the one reaching furthest (the last of equals) at each start.
class FinderMatcher final : public Matcher {
 public:
  explicit FinderMatcher(std::unique_ptr<Matcher> matcher) : matcher_(std::move(matcher)) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return matcher_->min_length(); }

 private:
  std::unique_ptr<Matcher> matcher_;
};

}  // namespace sumlet
