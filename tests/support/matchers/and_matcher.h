// SPDX-License-Identifier: MIT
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
  explicit AndMatcher(std::vector<std::unique_ptr<Matcher>> matchers)
      : matchers_(std::move(matchers)), min_length_(parts_min_length()) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return min_length_; }

 private:
  // The longest part's, as all must match.
  std::size_t parts_min_length() const;

  std::vector<std::unique_ptr<Matcher>> matchers_;
  std::size_t min_length_;
};

}  // namespace sumlet
