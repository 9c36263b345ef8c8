// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/phrase_detector.h"

namespace sumlet {

// The operator registry: which phrases of a line are operators, and how
// strongly each operator binds (lower binds looser). Operators without a
// priority are recognised but never split a line.
class OpManager {
 public:
  // A later priority for the same name replaces the earlier one.
  void add_op(const std::string& name, std::optional<std::int64_t> priority,
              const std::vector<std::string_view>& phrases);

  const PhraseDetector& phrase_detector() const { return detector_; }
  const std::unordered_map<std::string, std::int64_t>& priorities() const { return priorities_; }

 private:
  PhraseDetector detector_;
  std::unordered_map<std::string, std::int64_t> priorities_;
};

}  // namespace sumlet
