/*
 * Keeps a table of known phrases and finds them in a line. Each phrase is stored as single-spaced
 * words and mapped to the first key given for it. Registration also records two limits: the most
 * words any phrase has, and for each first word the most words a phrase starting with it has.
 * matches() uses these limits to skip lookups that cannot succeed. It tries the line's exact
 * spaced words first, and their lower-cased form when the line folds case.
 */
#include "phrase_detector.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "line_words.h"

namespace sumlet {

void append_lower(std::string& out, std::string_view text) {
  // All-ASCII text is lower-cased byte by byte. Anything else goes through ICU with the root
  // locale, so the result does not depend on the user's locale.
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return;
  }
  icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot()).toUTF8String(out);
}

std::string to_lower(std::string_view text) {
  std::string out;
  append_lower(out, text);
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
  // A phrase already present keeps its key, and its limits are left untouched.
  if (!phrases_.try_emplace(std::string(phrase), key).second) return;
  // The word count relies on the single spacing. For example, "new york city" has two spaces, so
  // three words.
  std::size_t words = static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
  longest_phrase_words_ = std::max(longest_phrase_words_, words);
  // A one-word phrase has no space, so find gives npos and the whole phrase is the first word.
  std::string_view first = phrase.substr(0, phrase.find(' '));
  // With "new york" and "new york city" both registered, "new" reaches 3.
  auto [it, added] = reach_.try_emplace(std::string(first), words);
  if (!added) it->second = std::max(it->second, words);
}

const std::string* PhraseDetector::find(std::string_view phrase) const {
  auto it = phrases_.find(phrase);
  return it == phrases_.end() ? nullptr : &it->second;
}

std::size_t PhraseDetector::reach_from(std::string_view word) const {
  // A window's text begins with its first word up to the first space.
  auto it = reach_.find(word.substr(0, word.find(' ')));
  return it == reach_.end() ? 0 : it->second;
}

std::vector<PhraseMatch> PhraseDetector::matches(const Substr& substr) const {
  std::vector<PhraseMatch> result;
  if (phrases_.empty()) return result;
  const LineWords& words = LineWords::of(ranger_, substr);
  std::size_t n = words.size();
  // The most words a phrase beginning at each word can have: windows beyond
  // it cannot match and are not looked up.
  std::vector<std::size_t> reach(n);
  for (std::size_t g = 0; g < n; ++g) {
    reach[g] = reach_from(words.spaced(g, 1));
    // Phrases are matched with case folded only on the input side, so the lowered word may reach
    // further than the word as written.
    if (words.folds()) reach[g] = std::max(reach[g], reach_from(words.lowered(g, 1)));
  }
  std::size_t cursor = 0;
  // Once a run matched, shorter windows are only tried after it: matches never overlap.
  for (std::size_t w = std::min(n, longest_phrase_words_); w >= 1; --w) {
    for (std::size_t g = cursor; g + w <= n;) {
      const std::string* key = nullptr;
      if (w <= reach[g]) {
        key = find(words.spaced(g, w));
        if (key == nullptr && words.folds()) key = find(words.lowered(g, w));
      }
      if (key == nullptr) {
        ++g;
        continue;
      }
      Substr first = words.word(substr, g);
      result.push_back(
          PhraseMatch{*key, Substr{substr.text, first.start, words.word(substr, g + w - 1).end() - first.start}});
      g += w;
      cursor = g;
    }
  }
  return result;
}

}  // namespace sumlet
