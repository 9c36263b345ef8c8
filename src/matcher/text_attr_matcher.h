// SPDX-License-Identifier: MIT
#pragma once

#include "matcher/leaf_matcher.h"

namespace sumlet {

// An element whose value holds text under the key: a function name, a scale word.
class TextAttrMatcher final : public LeafMatcher {
 public:
  explicit TextAttrMatcher(AttrKey key) : key_(key) {}

 private:
  bool accepts(const Value& value) const override;

  AttrKey key_;
};

}  // namespace sumlet
