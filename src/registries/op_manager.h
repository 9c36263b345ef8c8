// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "line/interned_text.h"
#include "text/phrase_detector.h"

namespace sumlet {

// How strongly each operator binds, by its interned name: looked up for every
// operator at every split of a line.
using OpPriorities = std::unordered_map<InternedText, std::int64_t, InternedText::Hash>;

// The operator registry: which phrases of a line are operators, and how
// strongly each operator binds (lower binds looser). Operators without a
// priority are recognised but never split a line.
class OpManager {
 public:
  // A later priority for the same name replaces the earlier one.
  void add_op(const std::string& name, std::optional<std::int64_t> priority,
              const std::vector<std::string_view>& phrases);

  const PhraseDetector& phrase_detector() const { return detector_; }
  const OpPriorities& priorities() const { return priorities_; }

 private:
  PhraseDetector detector_;
  OpPriorities priorities_;
};

}  // namespace sumlet
