#include "phrase_detector.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace sumlet {

std::string to_lower(std::string_view text) {
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string out;
  unicode.toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

void PhraseDetector::add_phrase_for(std::string_view key, std::string_view phrase) {
  std::string normalized;
  for (const Substr& word : ranger_.words_substr(Substr::whole(phrase))) {
    if (!normalized.empty()) normalized.push_back(' ');
    normalized.append(word.str());
  }
  add_normalized_phrase_for(key, normalized);
}

void PhraseDetector::add_normalized_phrase_for(std::string_view key, std::string_view phrase) {
  if (!phrases_.try_emplace(std::string(phrase), key).second) return;
  std::size_t words = static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
  longest_phrase_words_ = std::max(longest_phrase_words_, words);
}

const std::string* PhraseDetector::find(std::string_view phrase) const {
  auto it = phrases_.find(phrase);
  return it == phrases_.end() ? nullptr : &it->second;
}

std::vector<PhraseMatch> PhraseDetector::matches(const Substr& substr) const {
  std::vector<PhraseMatch> result;
  if (phrases_.empty()) return result;
  std::vector<Substr> words = ranger_.words_substr(substr);
  std::size_t n = words.size();
  std::size_t cursor = 0;
  std::string joined;
  // Once a run matched, shorter windows are only tried after it: matches never overlap.
  for (std::size_t w = std::min(n, longest_phrase_words_); w >= 1; --w) {
    for (std::size_t g = cursor; g + w <= n;) {
      joined.clear();
      for (std::size_t i = g; i < g + w; ++i) {
        if (i > g) joined.push_back(' ');
        joined.append(words[i].str());
      }
      const std::string* key = find(joined);
      if (key == nullptr) key = find(to_lower(joined));
      if (key == nullptr) {
        ++g;
        continue;
      }
      std::size_t start = words[g].start;
      result.push_back(PhraseMatch{*key, Substr{substr.text, start, words[g + w - 1].end() - start}});
      g += w;
      cursor = g;
    }
  }
  return result;
}

}  // namespace sumlet
