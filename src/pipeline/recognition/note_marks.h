// SPDX-License-Identifier: MIT
#pragma once

#include "pipeline/evaluator.h"

namespace sumlet {

// The marks by which a note sets text apart from its calculation, so that no
// number in that text takes part:
// - a line whose first non-blank character is "#" is a heading;
// - text after "//" is a comment;
// - text in double quotes, straight or curly ("Model 310", “Model 310”), is
//   text; a straight quote right after a digit is the inch mark (12" x 10");
// - words before a colon followed by a space are a label ("Room 12: 3 * 20"),
//   where a letter stands before it: "12:30" and "3: 4" are no labels.
// Runs on the recognised tokens and turns every token in such text back into
// text.
class NoteMarks final : public Evaluator {
 public:
  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "NoteMarks"; }
};

}  // namespace sumlet
