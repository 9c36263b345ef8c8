// SPDX-License-Identifier: MIT
#include "pipeline/extractors/number_word_extractor.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "pipeline/extractors/candidate_priority.h"
#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// Value adds to the running total; Hundred and Dozen multiply it (or one, when nothing has been
// counted yet); Join adds nothing and only sits between two number words.
enum class Kind : std::uint8_t { Value, Hundred, Dozen, Join };

// Only ASCII capitals are lowered; bytes beyond ASCII pass through unchanged.
char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct WordMeaning {
  Kind kind;
  std::int64_t value = 0;
};

using Meanings = std::unordered_map<std::string, WordMeaning>;

// A word's value is its index: ones[i] is i and tens[i] is (i + 2) * 10, so tens[0] is 20 and
// tens[7] is 90. A word that appears in more than one list takes the meaning of the list assigned
// last.
Meanings meanings_of(const NumberWordExtractor::Words& words) {
  Meanings meanings;
  for (std::size_t i = 0; i < words.ones.size(); ++i) meanings[words.ones[i]] = {Kind::Value, std::int64_t(i)};
  for (std::size_t i = 0; i < words.tens.size(); ++i) meanings[words.tens[i]] = {Kind::Value, std::int64_t(i + 2) * 10};
  for (const std::string& word : words.hundred) meanings[word] = {Kind::Hundred};
  for (const std::string& word : words.dozen) meanings[word] = {Kind::Dozen};
  for (const std::string& word : words.joins) meanings[word] = {Kind::Join};
  return meanings;
}

// Longest first, so that "seventeen" is not read as "seven"; each also
// capitalised, as a sentence begins, but never in capitals: "ZERO" is a code.
std::string alternatives(std::vector<std::string> words) {
  // Only the words as given get a capitalised copy. A word that does not start with a-z is copied
  // unchanged, so it appears twice in the alternation.
  const std::size_t lower = words.size();
  for (std::size_t i = 0; i < lower; ++i) {
    std::string capital = words[i];
    if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z')
      capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    words.push_back(std::move(capital));
  }
  // Two different words of the same length cannot be prefixes of one another, so the unstable
  // sort's order among equal lengths does not change what matches.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : "|") + word;
  return out;
}

// A run of number words, joined by spaces or hyphens; "and" only between two of them.
std::string pattern_for(const NumberWordExtractor::Words& words) {
  std::vector<std::string> all = words.ones;
  for (const auto* list : {&words.tens, &words.hundred, &words.dozen})
    all.insert(all.end(), list->begin(), list->end());
  const std::string word = "(?:" + alternatives(all) + ")";
  // The join and its white space are optional and come after a space or hyphen, so in "three
  // hundred and two" the pieces are "hundred", then "and ", then "two". With no joins, nothing is
  // added.
  const std::string join = words.joins.empty() ? "" : "(?:(?:" + alternatives(words.joins) + ")\\s+)?";
  // The outer \b marks keep a match from starting or ending inside a longer word.
  return "\\b" + word + "(?:(?:\\s+|-)" + join + word + ")*\\b";
}

// Example "three hundred and two": three sets the total to 3; hundred makes it 3 * 100 = 300; and
// adds nothing; two makes it 302. "dozen" alone is 1 * 12 = 12, and "twenty-five" is 20 + 5.
std::optional<std::pair<Value, AttrKind>> value_of(const Meanings& meanings, std::string_view token) {
  std::int64_t total = 0;
  bool counted = false;
  std::string word;
  auto take = [&]() {
    if (word.empty()) return;
    // Every piece of a match is a listed word or its capitalised copy, so lowering it gives a key,
    // provided the lists are lower-case as Words asks.
    const WordMeaning& meaning = meanings.at(to_lower(word));
    if (meaning.kind == Kind::Value) total += meaning.value;
    if (meaning.kind == Kind::Hundred) total = (counted ? total : 1) * 100;
    if (meaning.kind == Kind::Dozen) total = (counted ? total : 1) * 12;
    // Once a non-join word has been seen, a later multiplier applies to the total rather than to
    // one.
    counted = counted || meaning.kind != Kind::Join;
    word.clear();
  };
  for (char c : token) {
    if (c == ' ' || c == '-' || c == '\t') {
      take();
    } else {
      word += c;
    }
  }
  take();
  Value value = Value().with_number(Decimal::from_i64(total));
  value.set(AttrKey::priority, candidate_priority::kNumberWords);
  return std::pair{std::move(value), AttrKind::Number};
}

}  // namespace

// The meanings map is held through a shared_ptr, so copies of the conversion lambda share one map
// instead of each holding its own.
NumberWordExtractor::NumberWordExtractor(const Words& words)
    : RegexExtractor(
          pattern_for(words),
          [meanings = std::make_shared<const Meanings>(meanings_of(words))](std::string_view token) {
            return value_of(*meanings, token);
          },
          "NumberWordExtractor") {
  // Joins stand only between two number words: no match begins with one.
  for (const auto* list : {&words.ones, &words.tens, &words.hundred, &words.dozen}) {
    for (const std::string& word : *list) {
      if (word.empty()) continue;
      const auto first = static_cast<unsigned char>(lower_ascii(word[0]));
      // A one-byte word is keyed by its lowered byte alone. A longer word uses its lowered first
      // byte shifted left by 8, joined with its second byte: "seven" and "Seven" both set ('s' <<
      // 8) | 'e'.
      if (word.size() == 1) {
        short_openings_.set(first);
      } else {
        openings_.set(first << 8 | static_cast<unsigned char>(word[1]));
      }
    }
  }
}

// Every position is tested, not only word starts, so a true result can be wrong and still needs
// the pattern's search. A false result is certain, because every match opens with registered
// bytes.
bool NumberWordExtractor::may_hold_number_word(std::string_view text) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(lower_ascii(text[i]));
    if (short_openings_.test(first)) return true;
    if (i + 1 < text.size() && openings_.test(first << 8 | static_cast<unsigned char>(text[i + 1]))) return true;
  }
  return false;
}

std::optional<ElementList> NumberWordExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  // A line with no opening gives an empty list. Only an empty input gives nullopt.
  if (!may_hold_number_word(list.elements.front().attr_text.substr.str())) return ElementList{};
  return RegexExtractor::extract(list, context);
}

}  // namespace sumlet
