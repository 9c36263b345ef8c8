// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "line/value.h"
#include "text/phrase_detector.h"

namespace sumlet {

// The scale registry: which phrases of a line are scale words, and the power
// of ten each one stands for. Shared by handle with the scale stages.
class ScaleManager {
 public:
  // A later power for the same name replaces the earlier one; for phrases,
  // the first registration wins.
  void add_scale(std::string name, std::int64_t power, const std::vector<std::string_view>& phrases);

  // The value with its number multiplied by ten to the scale's power, keeping
  // the number's own fractional digits (1.5k is 1500.0); unchanged without a
  // number or for an unknown scale; the error mark when the product does not fit.
  Value power(const Value& value, std::string_view name) const;

  const PhraseDetector& phrase_detector() const { return detector_; }

 private:
  PhraseDetector detector_;
  std::unordered_map<std::string, std::int64_t> powers_;
};

}  // namespace sumlet
