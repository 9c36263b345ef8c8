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
  explicit SequenceMatcher(std::vector<std::unique_ptr<Matcher>> matchers) : matchers_(std::move(matchers)) {}

  std::vector<Match> matches(const ElementList& list, std::size_t position) const override;

 private:
  std::vector<std::unique_ptr<Matcher>> matchers_;
};

}  // namespace sumlet
