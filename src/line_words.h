#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "attr_text.h"
#include "compiled_regex.h"
#include "str_ranger.h"

namespace sumlet {

// The words of a text, prepared for phrase lookups: joined by single spaces,
// the form phrases are stored in, once as written and once lower-cased, so
// that every window of words is a slice of one text and needs no join.
class LineWords {
 public:
  // The words of the substr as the ranger cuts them. Every phrase table of the
  // engine searches the same line in turn, so the last text prepared on this
  // thread is kept and reused while the text is the same.
  static const LineWords& of(const StrRanger& ranger, const Substr& substr);

  std::size_t size() const { return offsets_.size(); }
  // Word i as a range of the given substr, which holds this object's text.
  Substr word(const Substr& substr, std::size_t i) const;
  std::string_view spaced(std::size_t first, std::size_t count) const { return window(spaced_, first, count); }
  std::string_view lowered(std::size_t first, std::size_t count) const { return window(lowered_, first, count); }
  // Whether lower-casing changed anything; when not, lowered windows need no lookup.
  bool folds() const { return folds_; }

  // Words joined by single spaces, with where each word starts.
  struct Spaced {
    std::string text;
    std::vector<std::size_t> starts;
  };

 private:
  LineWords(const StrRanger& ranger, std::string_view text);
  static std::string_view window(const Spaced& spaced, std::size_t first, std::size_t count);

  std::string text_;
  std::vector<TextSpan> offsets_;  // relative to the start of the text
  Spaced spaced_;
  Spaced lowered_;
  bool folds_ = false;
};

}  // namespace sumlet
