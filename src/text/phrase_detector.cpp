// SPDX-License-Identifier: MIT
#include "text/phrase_detector.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "text/line_words.h"

namespace sumlet {

void append_lower(std::string& out, std::string_view text) {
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

std::string PhraseDetector::normalize(std::string_view phrase) const {
  std::string normalized;
  for (const Substr& word : ranger_.words_substr(Substr::whole(phrase))) {
    if (!normalized.empty()) normalized.push_back(' ');
    normalized.append(word.str());
  }
  return normalized;
}

void PhraseDetector::add_phrase_for(std::string_view key, std::string_view phrase) {
  add_normalized_phrase_for(key, normalize(phrase));
}

bool PhraseDetector::has_phrase(std::string_view phrase) const {
  const std::string normalized = normalize(phrase);
  return find(normalized, ChainedHash::of(normalized)) != nullptr;
}

void PhraseDetector::add_normalized_phrase_for(std::string_view key, std::string_view phrase, bool folds) {
  ChainedHash hash = ChainedHash::of(phrase);
  if (find(phrase, hash) != nullptr) return;
  phrases_.emplace(hash.value, Phrase{std::string(phrase), InternedText(key), folds});
  std::size_t words = static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
  // A window's text begins with its first word up to the first space.
  std::uint64_t first = ChainedHash::of(phrase.substr(0, phrase.find(' '))).value;
  reach_.add(first, words);
}

const PhraseDetector::Phrase* PhraseDetector::find(std::string_view text, ChainedHash hash) const {
  auto [first, last] = phrases_.equal_range(hash.value);
  for (auto it = first; it != last; ++it) {
    if (it->second.text == text) return &it->second;
  }
  return nullptr;
}

const InternedText* PhraseDetector::find_folded(std::string_view lowered, ChainedHash hash) const {
  const Phrase* phrase = find(lowered, hash);
  return phrase != nullptr && phrase->folds ? &phrase->key : nullptr;
}

const InternedText* PhraseDetector::find_phrase(std::string_view text) const {
  if (const Phrase* phrase = find(text, ChainedHash::of(text))) return &phrase->key;
  std::string lowered = to_lower(text);
  return lowered == text ? nullptr : find_folded(lowered, ChainedHash::of(lowered));
}

std::vector<PhraseMatch> PhraseDetector::matches(const Substr& substr) const {
  std::vector<PhraseMatch> result;
  if (phrases_.empty()) return result;
  const LineWords& words = LineWords::of(ranger_, substr);
  std::size_t n = words.size();
  // The most words a phrase beginning at each word can have: windows beyond
  // it cannot match and are not looked up, nor windows longer than the most
  // of any word, and a line where no phrase begins costs one lookup a word.
  boost::container::small_vector<std::size_t, 32> reach(n);
  std::size_t most = 0;
  for (std::size_t g = 0; g < n; ++g) {
    reach[g] = reach_.of(words.spaced_lead_hash(g).value);
    if (words.folds()) reach[g] = std::max(reach[g], reach_.of(words.lowered_lead_hash(g).value));
    most = std::max(most, reach[g]);
  }
  // Words of the runs matched so far: a shorter window is tried wherever it
  // overlaps none, so a word before a longer phrase is still found ("acre" in
  // "5 acre in sq m"). No earlier run fits inside a shorter window, so a
  // window overlaps one exactly when its first or last word is taken.
  boost::container::small_vector<bool, 32> taken(n, false);
  for (std::size_t w = std::min(n, most); w >= 1; --w) {
    for (std::size_t g = 0; g + w <= n;) {
      const InternedText* key = nullptr;
      if (w <= reach[g] && !taken[g] && !taken[g + w - 1]) {
        const Phrase* phrase = find(words.spaced(g, w), words.spaced_hash(g, w));
        if (phrase != nullptr) {
          key = &phrase->key;
        } else if (words.folds()) {
          key = find_folded(words.lowered(g, w), words.lowered_hash(g, w));
        }
      }
      if (key == nullptr) {
        ++g;
        continue;
      }
      Substr first = words.word(substr, g);
      result.push_back(
          PhraseMatch{*key, Substr{substr.text, first.start, words.word(substr, g + w - 1).end() - first.start}});
      std::fill_n(taken.begin() + static_cast<std::ptrdiff_t>(g), w, true);
      g += w;
    }
  }
  // Runs of one window length come in line order: most lines need no sort.
  auto by_start = [](const PhraseMatch& a, const PhraseMatch& b) { return a.substr.start < b.substr.start; };
  if (!std::is_sorted(result.begin(), result.end(), by_start)) std::sort(result.begin(), result.end(), by_start);
  return result;
}

}  // namespace sumlet
