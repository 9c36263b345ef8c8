// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "pipeline/evaluator.h"

namespace sumlet {

// Runs every extractor on the same line and merges their candidates into one
// list without overlaps.
class Combiner final : public Evaluator {
 public:
  explicit Combiner(std::vector<std::unique_ptr<Evaluator>> extractors);

  std::optional<ElementList> evaluate(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "Combiner"; }

  std::size_t size() const { return extractors_.size(); }

 private:
  std::vector<std::unique_ptr<Evaluator>> extractors_;
};

}  // namespace sumlet
