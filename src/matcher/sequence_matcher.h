// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "matcher/matcher.h"

namespace sumlet {

// The sub-matchers back to back, each starting where the previous one ended; every
// combination, those of an earlier alternative before those of a later one.
class SequenceMatcher final : public Matcher {
 public:
  explicit SequenceMatcher(std::vector<std::unique_ptr<Matcher>> matchers)
      : matchers_(std::move(matchers)), min_length_(parts_min_length()) {}

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return min_length_; }

 private:
  // The parts' lengths added up.
  std::size_t parts_min_length() const;

  std::vector<std::unique_ptr<Matcher>> matchers_;
  std::size_t min_length_;
};

}  // namespace sumlet
