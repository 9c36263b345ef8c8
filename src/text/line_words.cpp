// SPDX-License-Identifier: MIT
#include "text/line_words.h"

#include <algorithm>

#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// Only a line with an upper-case letter or a byte beyond ASCII can change when lower-cased.
bool may_fold(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

void LineWords::Spaced::clear() {
  text_.clear();
  starts_.clear();
  hashes_.clear();
}

void LineWords::Spaced::add(std::string_view word) {
  if (!starts_.empty()) text_.push_back(' ');
  starts_.push_back(text_.size());
  text_.append(word);
  // One pass gives both hashes: a word holds a space only when the line has no words.
  WordHash hash;
  bool lead_done = false;
  for (char c : word) {
    if (c == ' ' && !lead_done) {
      hash.lead = hash.whole;
      lead_done = true;
    }
    hash.whole = hash.whole.then(c);
  }
  if (!lead_done) hash.lead = hash.whole;
  hashes_.push_back(hash);
}

std::string_view LineWords::Spaced::window(std::size_t first, std::size_t count) const {
  std::size_t start = starts_[first];
  std::size_t end = first + count < starts_.size() ? starts_[first + count] - 1 : text_.size();
  return std::string_view(text_).substr(start, end - start);
}

ChainedHash LineWords::Spaced::hash(std::size_t first, std::size_t count) const {
  ChainedHash hash = hashes_[first].whole;
  for (std::size_t i = first + 1; i < first + count; ++i) hash = hash.then(' ').then(hashes_[i].whole);
  return hash;
}

void LineWords::prepare(const StrRanger& ranger, std::string_view text) {
  text_.assign(text);
  words_.clear();
  ranger.cut_words(Substr::whole(text_), words_);
  spaced_.clear();
  lowered_.clear();
  for (const Substr& word : words_) spaced_.add(word.str());
  folds_ = false;
  if (!may_fold(text_)) return;
  // Lower-casing word by word equals lower-casing the joined text: the
  // spaces between the words end every case context, final sigma included.
  std::string lowered_word;
  for (const Substr& word : words_) {
    lowered_word.clear();
    append_lower(lowered_word, word.str());
    lowered_.add(lowered_word);
  }
  folds_ = lowered_.text() != spaced_.text();
}

const LineWords& LineWords::of(const StrRanger& ranger, const Substr& substr) {
  // The words depend on the substr's text alone; positions are kept relative to it.
  thread_local LineWords last;
  if (!last.prepared_ || last.text_ != substr.str()) {
    // Unprepared until the cut completes, so that a failed one is not reused.
    last.prepared_ = false;
    last.prepare(ranger, substr.str());
    last.prepared_ = true;
  }
  return last;
}

Substr LineWords::word(const Substr& substr, std::size_t i) const {
  return Substr{substr.text, substr.start + words_[i].start, words_[i].len};
}

}  // namespace sumlet
