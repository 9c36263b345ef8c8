// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "matcher/sequence_matcher.h"

namespace sumlet {

// A number, one of the given operators and a number: the shape a binary operation reduces.
class DecimalOpMatcher final : public Matcher {
 public:
  static DecimalOpMatcher with_ops(std::vector<std::string> ops);

  Matches matches(const ElementList& list, std::size_t position) const override;
  std::size_t min_length() const override { return sequence_.min_length(); }

 private:
  explicit DecimalOpMatcher(SequenceMatcher sequence);

  SequenceMatcher sequence_;
};

}  // namespace sumlet
