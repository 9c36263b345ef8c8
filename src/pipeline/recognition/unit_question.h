// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pipeline/evaluator.h"

namespace sumlet {

// Questions about how many of one unit another holds: "how many cups in a
// gallon", "ounces in a pound?", "how many seconds are in 3 days". The line
// becomes the quantity asked about ("a gallon", "3 days") with a conversion
// into the unit asked for pending on it, so the converter stage answers it.
// Runs on the recognised tokens, before notes' words are dropped: nothing but
// the question's opening words and a "?" may stand outside them, so prose that
// happens to hold two units stays prose.
class UnitQuestion final : public Evaluator {
 public:
  struct Words {
    std::vector<std::string> openings;  // "how many", lower-case
    std::vector<std::string> articles;  // "a", "an": one of the unit
    std::vector<std::string> verbs;     // "are", "is", between the unit and "in"
  };
  explicit UnitQuestion(Words words);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "UnitQuestion"; }

 private:
  bool only_opening(std::string_view text) const;

  Words words_;
};

}  // namespace sumlet
