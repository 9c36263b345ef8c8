#include "line_words.h"

#include <optional>

#include "phrase_detector.h"

namespace sumlet {

namespace {

// Starts the next word of a spaced text; the word itself is appended after.
void begin_word(LineWords::Spaced& spaced) {
  if (!spaced.starts.empty()) spaced.text.push_back(' ');
  spaced.starts.push_back(spaced.text.size());
}

}  // namespace

LineWords::LineWords(const StrRanger& ranger, std::string_view text) : text_(text) {
  for (const Substr& word : ranger.words_substr(Substr::whole(text_))) {
    offsets_.push_back(TextSpan{word.start, word.len});
    begin_word(spaced_);
    spaced_.text.append(word.str());
    // Lower-casing word by word equals lower-casing the joined text: the
    // spaces between the words end every case context, final sigma included.
    begin_word(lowered_);
    append_lower(lowered_.text, word.str());
  }
  folds_ = lowered_.text != spaced_.text;
}

const LineWords& LineWords::of(const StrRanger& ranger, const Substr& substr) {
  // The words depend on the substr's text alone; positions are kept relative to it.
  thread_local std::optional<LineWords> last;
  if (!last || last->text_ != substr.str()) last.emplace(LineWords(ranger, substr.str()));
  return *last;
}

Substr LineWords::word(const Substr& substr, std::size_t i) const {
  return Substr{substr.text, substr.start + offsets_[i].start, offsets_[i].len};
}

std::string_view LineWords::window(const Spaced& spaced, std::size_t first, std::size_t count) {
  std::size_t start = spaced.starts[first];
  std::size_t end = first + count < spaced.starts.size() ? spaced.starts[first + count] - 1 : spaced.text.size();
  return std::string_view(spaced.text).substr(start, end - start);
}

}  // namespace sumlet
