// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "matcher/matcher.h"

namespace sumlet {

// The sub-matcher zero or more times back to back, at least min times when set; the
// empty match comes first, then each choice before its continuations. The sub-matcher
// must never match empty.
class RepeatMatcher final : public Matcher {
 public:
  explicit RepeatMatcher(std::unique_ptr<Matcher> matcher, std::optional<std::size_t> min = std::nullopt)
      : matcher_(std::move(matcher)), min_(min) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return min_.value_or(0) * matcher_->min_length(); }

 private:
  std::unique_ptr<Matcher> matcher_;
  std::optional<std::size_t> min_;
};

}  // namespace sumlet
