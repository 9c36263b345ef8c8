// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "pipeline/extractors/extractor.h"
#include "text/compiled_regex.h"

namespace sumlet {

// Plain decimal numbers as the request's number format writes them. In the
// point format commas and white space group digits and are dropped: "1 000,5"
// is 10005 and "12,345.6" is 12345.6; a locale grouping with apostrophes also
// drops an apostrophe before three digits ("1'234.50"). In a comma format ","
// is the decimal sign, and ".", spaces and apostrophes before three digits
// group them ("1.234,5"); a lone point before other than three digits stays a
// decimal point ("1.5"). Numbers beyond the largest decimal give an element
// carrying the error mark.
// Digits written in a comma format ("1.234,5") as the point format writes them ("1234.5").
std::string comma_decimal_in_point_form(std::string_view token);

class NumberExtractor final : public Extractor {
 public:
  NumberExtractor();

  std::optional<ElementList> extract(const ElementList& list, const EvalContext& context) const override;
  std::string_view type_name() const override { return "NumberExtractor"; }

 private:
  // The point format's numbers: scanned in an ASCII line, searched with the pattern in another.
  ElementList point_numbers(const ElementList& list) const;

  Regex point_;
  Regex apostrophe_groups_;
  Regex comma_decimal_;
  Regex after_clock_letter_;
};

}  // namespace sumlet
