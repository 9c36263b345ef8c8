// SPDX-License-Identifier: MIT
#include "pipeline/recognition/rounding_extractor.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "pipeline/recognition/candidate_priority.h"
#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// The words for a rounding to the nearest power of ten, by exponent.
struct StepWords {
  // Vocabulary key whose spellings all name this step.
  std::string_view key;
  std::int64_t exponent;
};
// In rounding_request a step's exponent e becomes −e places: "nearest hundred" (2) gives −2
// places, and "nearest tenth" (−1) gives 1 place.
constexpr StepWords kStepWords[] = {
    {"nearest_million.variants", 6},    {"nearest_thousand.variants", 3},    {"nearest_hundred.variants", 2},
    {"nearest_ten.variants", 1},        {"nearest_one.variants", 0},         {"nearest_tenth.variants", -1},
    {"nearest_hundredth.variants", -2}, {"nearest_thousandth.variants", -3},
};

// The pattern's groups.
enum Group : std::size_t { kDirection = 1, kStep, kCount, kPlaces, kSignificant, kBareDirection };

// The vocabulary's spellings under the key as one alternation: escaped, any
// run of spaces matching any white space.
std::string alternation(const Localizer& localizer, std::string_view key) {
  std::string pattern;
  for (std::string_view phrase : localizer.get_strings(key)) {
    // Spaces at both ends are cut, and a spelling made only of spaces is skipped, so no empty
    // alternative enters the pattern.
    const std::size_t first = phrase.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    phrase = phrase.substr(first, phrase.find_last_not_of(' ') - first + 1);
    if (!pattern.empty()) pattern += '|';
    bool in_space = false;
    for (char c : phrase) {
      if (c == ' ') {
        // A run of spaces becomes a single \s+, so "nearest  ten" also matches "nearest\tten".
        if (!in_space) pattern += R"(\s+)";
        in_space = true;
        continue;
      }
      in_space = false;
      // Every character that is not a letter or digit gets a backslash, so a "." or "-" in a
      // spelling matches itself.
      if (!std::isalnum(static_cast<unsigned char>(c))) pattern += '\\';
      pattern += c;
    }
  }
  // Non-capturing, so it shifts none of the numbered groups in Group.
  return "(?:" + pattern + ")";
}

}  // namespace

// Built once per localizer and shared through shared_ptr by the extractor and its conversion
// lambda, which keeps it alive.
struct RoundingExtractor::Words {
  std::string pattern;
  // Keys are normalised like matched text, so "Nearest  Ten" still finds exponent 1.
  std::unordered_map<std::string, std::int64_t> step_exponents;  // lower-cased, single-spaced
  std::vector<std::string> up_words;
  std::unique_ptr<Regex> regex;  // the pattern again, for the groups of a token
};

namespace {

// Lower-cases the text and makes each run of white space one space, dropping leading and trailing
// ones: " Nearest\t Ten " gives "nearest ten".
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

std::shared_ptr<const RoundingExtractor::Words> rounding_words(const Localizer& localizer) {
  auto words = std::make_shared<RoundingExtractor::Words>();
  std::string steps;
  for (const auto& [key, exponent] : kStepWords) {
    for (std::string_view word : localizer.get_strings(key)) {
      const std::size_t first = word.find_first_not_of(' ');
      // All-space spellings get no exponent, just as alternation leaves them out.
      if (first == std::string_view::npos) continue;
      words->step_exponents.emplace(single_spaced_lower(word), exponent);
    }
    steps += (steps.empty() ? "" : "|") + alternation(localizer, key);
  }
  // Only these words mean up; any other direction word that matches counts as down.
  for (std::string_view word : localizer.get_strings("round_up.variants")) {
    words->up_words.push_back(single_spaced_lower(word));
  }
  const std::string rounded = alternation(localizer, "rounded.variants");
  const std::string direction =
      "(" + alternation(localizer, "round_up.variants") + "|" + alternation(localizer, "round_down.variants") + ")";
  // Only at the end of the line, where it applies to the whole calculation.
  const std::string at_end = R"((?=[\s.!]*$))";
  // First branch: optional "rounded", optional direction (kDirection), then either the
  // nearest-word with a step word or number (kStep), or the to-word with a digit count (kCount)
  // followed by a places word (kPlaces) or a significant word (kSignificant). Second branch:
  // "rounded" with an optional direction (kBareDirection). Both branches must end the line, and
  // (?i) ignores case.
  words->pattern = R"((?i)(?<!\w)(?:)" + rounded + R"(\s+)?(?:)" + direction + R"(\s+)?(?:)" +
                   alternation(localizer, "round_nearest.variants") + R"(\s+()" + steps + R"(|\d+(?:\.\d+)?)|)" +
                   alternation(localizer, "round_to.variants") + R"(\s+(\d+)\s*(?:()" +
                   alternation(localizer, "round_places.variants") + ")|(" +
                   alternation(localizer, "round_significant.variants") + "))(?!\\w))" + at_end + R"(|(?<!\w))" +
                   rounded + R"((?:\s+)" + direction + ")?" + at_end;
  // Compiled again so the conversion can read groups, because RegexExtractor receives only the
  // pattern text.
  words->regex = std::make_unique<Regex>(words->pattern);
  return words;
}

// Turns a matched token into an Op value that carries the rounding request; nullopt rejects the
// token.
TokenConversion rounding_request(std::shared_ptr<const RoundingExtractor::Words> words) {
  return [words = std::move(words)](std::string_view token) -> std::optional<std::pair<Value, AttrKind>> {
    auto groups = words->regex->captures(token);
    if (!groups) return std::nullopt;
    auto group = [&](Group g) -> std::optional<std::string_view> {
      // A group the match did not take reads as absent.
      if (g >= groups->size() || !(*groups)[g]) return std::nullopt;
      return token.substr((*groups)[g]->start, (*groups)[g]->len);
    };
    Value value;
    RoundingDirection direction = RoundingDirection::Nearest;
    std::optional<std::string_view> direction_word = group(kDirection);
    // The bare form captures its direction in a group of its own, so both groups are tried.
    if (!direction_word) direction_word = group(kBareDirection);
    if (direction_word) {
      const std::string word = single_spaced_lower(*direction_word);
      const bool up = std::find(words->up_words.begin(), words->up_words.end(), word) != words->up_words.end();
      direction = up ? RoundingDirection::Up : RoundingDirection::Down;
    }
    value.set(AttrKey::rounding, static_cast<std::int64_t>(direction));
    if (std::optional<std::string_view> step = group(kStep)) {
      auto exponent = words->step_exponents.find(single_spaced_lower(*step));
      if (exponent != words->step_exponents.end()) {
        // A step word becomes places: "nearest thousand" (3) gives −3, and "nearest hundredth"
        // (−2) gives 2.
        value.set(AttrKey::round_places, -exponent->second);
      } else {
        // A numeric step such as "0.05" is kept as the multiple to round to; zero is refused.
        std::optional<Decimal> multiple = Decimal::parse(*step);
        if (!multiple || multiple->is_zero()) return std::nullopt;
        value.set(AttrKey::round_step, *multiple);
      }
    } else if (std::optional<std::string_view> count = group(kCount)) {
      std::optional<Decimal> digits = Decimal::parse(*count);
      std::optional<std::int64_t> n = digits ? digits->to_i64() : std::nullopt;
      // Counts that to_i64 cannot give, or that exceed Decimal::kMaxScale, are refused; "to 2
      // decimal places" sets 2 places, and "to 3 significant" sets 3 digits.
      if (!n || *n > static_cast<std::int64_t>(Decimal::kMaxScale)) return std::nullopt;
      value.set(group(kPlaces) ? AttrKey::round_places : AttrKey::round_digits, *n);
    } else {
      // Bare "rounded" or "round up" rounds to 0 places.
      value.set(AttrKey::round_places, std::int64_t{0});
    }
    value.set(AttrKey::priority, candidate_priority::kRounding);
    return std::pair{std::move(value), AttrKind::Op};
  };
}

}  // namespace

// Builds the vocabulary once so that the pattern and the conversion share it.
RoundingExtractor::RoundingExtractor(const Localizer& localizer) : RoundingExtractor(rounding_words(localizer)) {}

RoundingExtractor::RoundingExtractor(std::shared_ptr<const Words> words)
    : RegexExtractor(words->pattern, rounding_request(words), "RoundingExtractor") {}

}  // namespace sumlet
