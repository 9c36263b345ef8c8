// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pipeline/evaluator.h"
#include "units/unit_manager.h"

namespace sumlet {

// Keeps notes' words out of calculations. Runs on the recognised tokens,
// before the text between them is filled in, and drops:
// - a unit not written beside a number, an operator or another token
//   ("Budget 500 for the month"), and an everyday word that names a unit
//   ("at", "a", "pm", "day") also where it stands before a number ("at 5");
// - an operator written as a word ("on", "of", "and", "in") without an
//   operand right beside it on each side ("Meet on Friday");
// - a leading count before a noun when a calculation follows
//   ("2 coffees 3.50 * 2"): a label;
// - a count or a quantity before a price with no operator between them
//   ("Coffee beans 1 kg $18.90"): a label too. "at" or "@" ties a count to
//   the price right after it and multiplies ("4 nights at €92", "12 h @
//   $30/h"); a sign between a price and a word names what the price is for
//   ("€92/night") and is text;
// - a number written in words ("I have two cats") unless it stands beside an
//   operator, a unit or a scale ("seven plus five", "twenty five %") or the
//   line holds an operator sign ("a dozen eggs * $0.30");
// - an ordinal's ending written onto a number, which names no unit or scale
//   ("the 4th" is not 4 thousand, "1st" not a stone).
// A dropped token is text again. Only spaces may stand between a token and
// the token it belongs to.
class ProseWords final : public Evaluator {
 public:
  // unit_words: lower-case everyday words that are units only after a
  // number; ordinal_endings: "st", "nd", "rd", "th"; units: the registry
  // that tells currencies; number_words: the lower-case words numbers are
  // written in ("seven", "dozen").
  ProseWords(std::vector<std::string> unit_words, std::vector<std::string> ordinal_endings,
             std::shared_ptr<const UnitManager> units, std::vector<std::string> number_words);

  bool evaluate(ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "ProseWords"; }

 private:
  class Reading;

  bool is_ordinal_ending(const Element& token) const;
  bool is_number_word(const Element& token) const;

  std::vector<std::string> unit_words_;
  std::vector<std::string> ordinal_endings_;
  std::shared_ptr<const UnitManager> units_;
  std::vector<std::string> number_words_;
};

}  // namespace sumlet
