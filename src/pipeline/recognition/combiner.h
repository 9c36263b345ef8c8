// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "pipeline/evaluator.h"
#include "pipeline/extractors/extractor.h"

namespace sumlet {

// Runs every extractor on the same line and merges their candidates into one
// list without overlaps.
class Combiner final : public Evaluator {
 public:
  explicit Combiner(std::vector<std::unique_ptr<Extractor>> extractors);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "Combiner"; }

  std::size_t size() const { return extractors_.size(); }

 private:
  std::vector<std::unique_ptr<Extractor>> extractors_;
};

}  // namespace sumlet
