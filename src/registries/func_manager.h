// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "registries/func.h"
#include "text/phrase_detector.h"

namespace sumlet {

// The function registry: which phrases of a line name functions, and the
// implementation behind each name. Shared by handle with the function stages.
class FuncManager {
 public:
  // A function called only with parentheses ("max(3, 9)") is no function
  // elsewhere: its names stay free for other uses ("min", "average").
  enum class Call { Plain, Parenthesized };
  // A later function of the same name replaces the earlier one; for phrases,
  // the first registration wins.
  void add_func(std::string name, const std::vector<std::string_view>& phrases, std::shared_ptr<const Func> func,
                Call call = Call::Plain);
  const Func* find(std::string_view name) const;
  // The phrases of functions called any way, and of those called only with parentheses.
  const PhraseDetector& phrase_detector() const { return detector_; }
  const PhraseDetector& call_detector() const { return call_detector_; }

 private:
  PhraseDetector detector_;
  PhraseDetector call_detector_;
  std::unordered_map<std::string, std::shared_ptr<const Func>> funcs_;
};

}  // namespace sumlet
