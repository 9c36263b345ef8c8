// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "matcher/matcher.h"

namespace sumlet {

// Records each of the sub-matcher's matches as a run under the group id.
class GroupMatcher final : public Matcher {
 public:
  explicit GroupMatcher(std::unique_ptr<Matcher> matcher, std::int64_t id) : matcher_(std::move(matcher)), id_(id) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return matcher_->min_length(); }

 private:
  std::unique_ptr<Matcher> matcher_;
  std::int64_t id_;
};

}  // namespace sumlet
