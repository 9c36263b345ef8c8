// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "matcher/matcher.h"

namespace sumlet {

// Any sub-matcher may match: all their matches, in sub-matcher order, repeats kept.
class OrMatcher final : public Matcher {
 public:
  explicit OrMatcher(std::vector<std::unique_ptr<Matcher>> matchers)
      : matchers_(std::move(matchers)), min_length_(parts_min_length()) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return min_length_; }

 private:
  // The shortest alternative's.
  std::size_t parts_min_length() const;

  std::vector<std::unique_ptr<Matcher>> matchers_;
  std::size_t min_length_;
};

}  // namespace sumlet
