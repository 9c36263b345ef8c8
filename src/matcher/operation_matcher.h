#pragma once

#include <optional>
#include <string>
#include <utility>

#include "matcher/leaf_matcher.h"

namespace sumlet {

// An operator element; with a name, only that operator, compared byte for byte.
class OperationMatcher final : public LeafMatcher {
 public:
  explicit OperationMatcher(std::optional<std::string> op = std::nullopt) : op_(std::move(op)) {}

 private:
  bool accepts(const Value& value) const override;

  std::optional<std::string> op_;
};

}  // namespace sumlet
