// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>

#include "matcher/matcher.h"

namespace sumlet {

// Keeps only matches at which the line can be cut in two: an element on both sides,
// and not right after another operator (the minus of "3 / -2" is a sign).
class SplitOperationMatcher final : public Matcher {
 public:
  explicit SplitOperationMatcher(std::unique_ptr<Matcher> matcher) : matcher_(std::move(matcher)) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return matcher_->min_length(); }

 private:
  std::unique_ptr<Matcher> matcher_;
};

}  // namespace sumlet
