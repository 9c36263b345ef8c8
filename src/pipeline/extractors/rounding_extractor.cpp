// SPDX-License-Identifier: MIT
#include "pipeline/extractors/rounding_extractor.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pipeline/extractors/candidate_priority.h"
#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// The words for a rounding to the nearest power of ten, by exponent.
struct StepWords {
  std::string_view key;
  std::int64_t exponent;
};
// The exponent is the power of ten that is rounded to: "nearest_hundred" is 2, and the request
// later stores -2 as the places.
constexpr StepWords kStepWords[] = {
    {"nearest_million.variants", 6},    {"nearest_thousand.variants", 3},    {"nearest_hundred.variants", 2},
    {"nearest_ten.variants", 1},        {"nearest_one.variants", 0},         {"nearest_tenth.variants", -1},
    {"nearest_hundredth.variants", -2}, {"nearest_thousandth.variants", -3},
};

// Longer last words end no request, and a short one is lowered without allocating.
constexpr std::size_t kLongestLastWord = 15;

// The pattern's groups.
enum Group : std::size_t { kDirection = 1, kStep, kCount, kPlaces, kSignificant, kBareDirection };

// The vocabulary's spellings under the key as one alternation: escaped, any
// run of spaces matching any white space.
std::string alternation(const Localizer& localizer, std::string_view key) {
  // A phrase "  to  the nearest " is trimmed and becomes "to\s+the\s+nearest". Phrases that are
  // empty or all spaces are skipped.
  std::string pattern;
  for (std::string_view phrase : localizer.get_strings(key)) {
    const std::size_t first = phrase.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    // At least one character is not a space here, so find_last_not_of always finds one.
    phrase = phrase.substr(first, phrase.find_last_not_of(' ') - first + 1);
    if (!pattern.empty()) pattern += '|';
    bool in_space = false;
    for (char c : phrase) {
      if (c == ' ') {
        if (!in_space) pattern += R"(\s+)";
        in_space = true;
        continue;
      }
      in_space = false;
      // Every byte that is not alphanumeric gets a backslash, so a '.' in "s.f." matches only a
      // dot.
      if (!std::isalnum(static_cast<unsigned char>(c))) pattern += '\\';
      pattern += c;
    }
  }
  return "(?:" + pattern + ")";
}

}  // namespace

// Built once by rounding_words and shared, read-only, between the extractor and its token
// conversion.
struct RoundingExtractor::Words {
  std::string pattern;
  // The keys have the same normalisation that a captured step gets, so "Nearest  Hundred" in a
  // line finds "nearest hundred".
  std::unordered_map<std::string, std::int64_t> step_exponents;  // lower-cased, single-spaced
  std::vector<std::string> up_words;
  // The whole-line search returns only spans. Matching this regex again on one token yields its
  // groups.
  std::unique_ptr<Regex> regex;  // the pattern again, for the groups of a token
  // The words a request can end with, and the word a step follows: most lines
  // end otherwise and are passed over without the pattern's search.
  std::unordered_set<std::string> last_words;  // lower-cased
  // A line that ends with a number is searched only when it holds this word, as in "to nearest 5".
  std::string before_step;
};

namespace {

// The text is lower-cased, each run of white space becomes one space, and the spaces at both ends
// are dropped: "  Nearest\tHundred " gives "nearest hundred".
std::string single_spaced_lower(std::string_view text) {
  std::string lowered = to_lower(text);
  std::string spaced;
  for (char c : lowered) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (space && (spaced.empty() || spaced.back() == ' ')) continue;
    spaced += space ? ' ' : c;
  }
  while (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
  return spaced;
}

// The last word of each of the key's phrases, lower-cased, without the stops
// a line's last word is read without ("s.f." as "s.f").
void add_last_words(std::unordered_set<std::string>& to, const Localizer& localizer, std::string_view key) {
  for (std::string_view phrase : localizer.get_strings(key)) {
    std::string words = single_spaced_lower(phrase);
    while (!words.empty() && (words.back() == '.' || words.back() == '!')) words.pop_back();
    // For a phrase of one word, rfind gives npos, and npos + 1 wraps to 0, so the whole word is
    // kept.
    if (!words.empty()) to.insert(words.substr(words.rfind(' ') + 1));
  }
}

// Only ASCII letters change. Bytes of UTF-8 sequences pass through as they are.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the text holds the lower-case word in any ASCII case.
bool holds_ignoring_case(std::string_view text, std::string_view word) {
  // Only the text is lowered, so the word must already be in lower case. An empty word never
  // matches.
  if (word.empty() || word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (ascii_lower(text[at]) != word[0]) continue;
    std::size_t i = 1;
    while (i < word.size() && ascii_lower(text[at + i]) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

// The line's last word, before any closing spaces and stops.
std::string_view last_word(std::string_view line) {
  // In "to 3 s.f." the closing dot is stripped and "s.f" is returned. In "rounded down." the
  // result is "down".
  auto closing = [](char c) { return c == ' ' || c == '\t' || c == '.' || c == '!'; };
  std::size_t end = line.size();
  while (end > 0 && closing(line[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && line[start - 1] != ' ' && line[start - 1] != '\t') --start;
  return line.substr(start, end - start);
}

bool is_number(std::string_view word) {
  // Only digits and dots count, so "5" and "0.5" pass but "-5" and "1,5" do not.
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::shared_ptr<const RoundingExtractor::Words> rounding_words(const Localizer& localizer) {
  auto words = std::make_shared<RoundingExtractor::Words>();
  for (std::string_view key : {"rounded.variants", "round_up.variants", "round_down.variants", "round_places.variants",
                               "round_significant.variants"}) {
    add_last_words(words->last_words, localizer, key);
  }
  for (const auto& step : kStepWords) add_last_words(words->last_words, localizer, step.key);
  std::unordered_set<std::string> nearest;
  add_last_words(nearest, localizer, "round_nearest.variants");
  // If the phrases end in several different words, the one kept is whichever the set yields first.
  if (!nearest.empty()) words->before_step = *nearest.begin();
  std::string steps;
  for (const auto& [key, exponent] : kStepWords) {
    for (std::string_view word : localizer.get_strings(key)) {
      const std::size_t first = word.find_first_not_of(' ');
      if (first == std::string_view::npos) continue;
      // emplace keeps the first exponent when the same spelling is listed under two keys.
      words->step_exponents.emplace(single_spaced_lower(word), exponent);
    }
    steps += (steps.empty() ? "" : "|") + alternation(localizer, key);
  }
  for (std::string_view word : localizer.get_strings("round_up.variants")) {
    // Up words have the same normalisation as the captured direction, so the lookup in the
    // conversion compares like with like.
    words->up_words.push_back(single_spaced_lower(word));
  }
  const std::string rounded = alternation(localizer, "rounded.variants");
  const std::string direction =
      "(" + alternation(localizer, "round_up.variants") + "|" + alternation(localizer, "round_down.variants") + ")";
  // Only at the end of the line, where it applies to the whole calculation.
  const std::string at_end = R"((?=[\s.!]*$))";
  // There are two alternatives. Group 1 is the direction, then either group 2 (a step word or
  // number after "nearest"), or group 3 (a count after "to") with group 4 (places) or group 5
  // (significant). Group 6 is the direction after a bare "rounded". Their order must match the
  // Group enum.
  words->pattern = R"((?i)(?<!\w)(?:)" + rounded + R"(\s+)?(?:)" + direction + R"(\s+)?(?:)" +
                   alternation(localizer, "round_nearest.variants") + R"(\s+()" + steps + R"(|\d+(?:\.\d+)?)|)" +
                   alternation(localizer, "round_to.variants") + R"(\s+(\d+)\s*(?:()" +
                   alternation(localizer, "round_places.variants") + ")|(" +
                   alternation(localizer, "round_significant.variants") + "))(?!\\w))" + at_end + R"(|(?<!\w))" +
                   rounded + R"((?:\s+)" + direction + ")?" + at_end;
  words->regex = std::make_unique<Regex>(words->pattern);
  return words;
}

TokenConversion rounding_request(std::shared_ptr<const RoundingExtractor::Words> words) {
  return [words = std::move(words)](std::string_view token) -> std::optional<std::pair<Value, AttrKind>> {
    auto groups = words->regex->captures(token);
    // A token that matched the line's search should match alone too. If it does not, the token is
    // dropped.
    if (!groups) return std::nullopt;
    auto group = [&](Group g) -> std::optional<std::string_view> {
      // A group that did not take part in the match, or that lies beyond the captured count, reads
      // as absent.
      if (g >= groups->size() || !(*groups)[g]) return std::nullopt;
      return token.substr((*groups)[g]->start, (*groups)[g]->len);
    };
    Value value;
    RoundingDirection direction = RoundingDirection::Nearest;
    std::optional<std::string_view> direction_word = group(kDirection);
    if (!direction_word) direction_word = group(kBareDirection);
    // A direction word that is not among the up words is taken as down. Without any direction word
    // the rounding is to the nearest.
    if (direction_word) {
      const std::string word = single_spaced_lower(*direction_word);
      const bool up = std::find(words->up_words.begin(), words->up_words.end(), word) != words->up_words.end();
      direction = up ? RoundingDirection::Up : RoundingDirection::Down;
    }
    value.set(AttrKey::rounding, static_cast<std::int64_t>(direction));
    if (std::optional<std::string_view> step = group(kStep)) {
      auto exponent = words->step_exponents.find(single_spaced_lower(*step));
      if (exponent != words->step_exponents.end()) {
        // A step word stores minus its exponent: "hundred" (2) gives places -2, and "tenth" (-1)
        // gives places 1.
        value.set(AttrKey::round_places, -exponent->second);
      } else {
        std::optional<Decimal> multiple = Decimal::parse(*step);
        // A numeric step such as "5" is kept as a multiple. A zero step, or one that fails to
        // parse, drops the token.
        if (!multiple || multiple->is_zero()) return std::nullopt;
        value.set(AttrKey::round_step, *multiple);
      }
    } else if (std::optional<std::string_view> count = group(kCount)) {
      std::optional<Decimal> digits = Decimal::parse(*count);
      std::optional<std::int64_t> n = digits ? digits->to_i64() : std::nullopt;
      // Counts that do not parse, or that exceed the largest decimal scale, drop the token.
      if (!n || *n > static_cast<std::int64_t>(Decimal::kMaxScale)) return std::nullopt;
      // "to 3 dp" sets 3 places. "to 4 significant figures" sets 4 digits.
      value.set(group(kPlaces) ? AttrKey::round_places : AttrKey::round_digits, *n);
    } else {
      // A bare "rounded" or "rounded down" rounds to whole numbers: 0 places.
      value.set(AttrKey::round_places, std::int64_t{0});
    }
    value.set(AttrKey::priority, candidate_priority::kRounding);
    return std::pair{std::move(value), AttrKind::Op};
  };
}

}  // namespace

// The words are built once and handed to both the base, for its pattern and conversion, and the
// member.
RoundingExtractor::RoundingExtractor(const Localizer& localizer) : RoundingExtractor(rounding_words(localizer)) {}

RoundingExtractor::RoundingExtractor(std::shared_ptr<const Words> words)
    : RegexExtractor(words->pattern, rounding_request(words), "RoundingExtractor"), words_(std::move(words)) {}

std::optional<ElementList> RoundingExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  const std::string_view line = list.elements.front().attr_text.substr.str();
  const std::string_view last = last_word(line);
  bool may_end_request = false;
  // A trailing number can end only a "nearest" request, so the line is searched only when it holds
  // the word that comes before a step.
  if (is_number(last)) {
    may_end_request = holds_ignoring_case(line, words_->before_step);
  } else if (last.size() <= kLongestLastWord) {
    std::string lowered(last);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), ascii_lower);
    may_end_request = words_->last_words.contains(lowered);
  }
  // A line whose last word cannot end a request returns nullopt and is never searched with the
  // pattern.
  if (!may_end_request) return std::nullopt;
  return RegexExtractor::extract(list, context);
}

}  // namespace sumlet
