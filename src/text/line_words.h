// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_hash.h"
#include "line/attr_text.h"
#include "text/str_ranger.h"

namespace sumlet {

// The words of a text, prepared for phrase lookups: joined by single spaces,
// the form phrases are stored in, once as written and once lower-cased, so
// that every window of words is a slice of one text and needs no join, and
// with each word's hash, so that no window's text is hashed.
class LineWords {
 public:
  // The words of the substr as the ranger cuts them. Every phrase table of the
  // engine searches the same line in turn, so the last text prepared on this
  // thread is kept and reused while the text is the same.
  static const LineWords& of(const StrRanger& ranger, const Substr& substr);

  LineWords(const LineWords&) = delete;
  LineWords& operator=(const LineWords&) = delete;

  std::size_t size() const { return words_.size(); }
  // Word i as a range of the given substr, which holds this object's text.
  Substr word(const Substr& substr, std::size_t i) const;
  std::string_view spaced(std::size_t first, std::size_t count) const { return spaced_.window(first, count); }
  std::string_view lowered(std::size_t first, std::size_t count) const { return lowered_.window(first, count); }
  ChainedHash spaced_hash(std::size_t first, std::size_t count) const { return spaced_.hash(first, count); }
  ChainedHash lowered_hash(std::size_t first, std::size_t count) const { return lowered_.hash(first, count); }
  // The hash of word i up to its first space, what a window starting there
  // begins with: a line without words is one word of white space.
  ChainedHash spaced_lead_hash(std::size_t i) const { return spaced_.lead_hash(i); }
  ChainedHash lowered_lead_hash(std::size_t i) const { return lowered_.lead_hash(i); }
  // Whether lower-casing changed anything; when not, lowered windows need no lookup.
  bool folds() const { return folds_; }

 private:
  // Words joined by single spaces, with where each word starts and its hash.
  class Spaced {
   public:
    void clear();
    void add(std::string_view word);
    std::string_view window(std::size_t first, std::size_t count) const;
    ChainedHash hash(std::size_t first, std::size_t count) const;
    ChainedHash lead_hash(std::size_t i) const { return hashes_[i].lead; }
    const std::string& text() const { return text_; }

   private:
    std::string text_;
    std::vector<std::size_t> starts_;
    struct WordHash {
      ChainedHash whole;
      ChainedHash lead;
    };
    std::vector<WordHash> hashes_;
  };

  LineWords() = default;
  // Cuts the text anew; the buffers of the previous text are reused.
  void prepare(const StrRanger& ranger, std::string_view text);

  std::string text_;
  bool prepared_ = false;
  std::vector<Substr> words_;  // ranges of text_
  Spaced spaced_;
  Spaced lowered_;
  bool folds_ = false;
};

}  // namespace sumlet
