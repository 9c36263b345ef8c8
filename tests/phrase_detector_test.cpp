// SPDX-License-Identifier: MIT
#include "text/phrase_detector.h"

#include <gtest/gtest.h>

namespace sumlet {
namespace {

// The text of each piece, for comparison against plain strings.
std::vector<std::string> texts(const std::vector<Substr>& pieces) {
  std::vector<std::string> out;
  for (const Substr& piece : pieces) out.emplace_back(piece.str());
  return out;
}

// (key, matched text, byte offset) per match.
using Found = std::vector<std::tuple<std::string, std::string, std::size_t>>;

// Each match's key, its text as written in the line, and its byte offset from the start of the
// line.
Found found(const PhraseDetector& detector, std::string_view line) {
  Found out;
  for (const PhraseMatch& m : detector.matches(Substr::whole(line))) {
    out.emplace_back(m.key.str(), std::string(m.substr.str()), m.substr.start);
  }
  return out;
}

// Phrases are added in list order, which matters because the first key for a phrase wins.
PhraseDetector detector_of(std::initializer_list<std::pair<const char*, const char*>> phrases) {
  PhraseDetector detector;
  for (const auto& [key, phrase] : phrases) detector.add_phrase_for(key, phrase);
  return detector;
}

TEST(StrRanger, WordsSplitAtOperatorCharactersAndDigits) {
  StrRanger ranger;
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Digits and operator characters split words, while any white space, including a no-break space,
  // only separates them. A line of spaces, or an empty line, stays a single word. A multi-byte
  // character stays with the letter before it.
  const Case cases[] = {
      {"5kg", {"5", "kg"}},
      {"(2+3)", {"(", "2", "+", "3", ")"}},
      {"$9.5", {"$", "9", ".", "5"}},
      {"km/h", {"km", "/", "h"}},
      {"  divided\u00A0by  3 ", {"divided", "by", "3"}},
      {"   ", {"   "}},
      {"", {""}},
      {"a\xE2\x82\xAC"
       "12",
       {"a\xE2\x82\xAC", "12"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(ranger.words_substr(Substr::whole(c.text))), c.words) << c.text;
}

TEST(StrRanger, PositionsAreBytesOfTheWholeLine) {
  StrRanger ranger;
  std::string_view line = "\xE2\x82\xAC 5kg";
  // The substring starts after the line's first three bytes, yet the word starts are 4 and 5,
  // offsets in the whole line rather than in the substring.
  auto words = ranger.words_substr(Substr{line, 3, 4});
  ASSERT_EQ(words.size(), 2U);
  EXPECT_EQ(words[0].start, 4U);
  EXPECT_EQ(words[1].start, 5U);
  EXPECT_EQ(words[1].len, 2U);
}

TEST(StrRanger, RegexSplitKeepsMatchesAndIsEmptyWithoutOne) {
  Regex operators(R"([\$\+\-\*/!\^%():])");
  // Without a regex match the result is empty. Otherwise the pieces between matches and the
  // matches themselves alternate in line order.
  EXPECT_TRUE(StrRanger::regex_split(Substr::whole("12"), operators).empty());
  EXPECT_EQ(texts(StrRanger::regex_split(Substr::whole("2+3"), operators)), (std::vector<std::string>{"2", "+", "3"}));
  EXPECT_EQ(texts(StrRanger::regex_split(Substr::whole("+3-"), operators)), (std::vector<std::string>{"+", "3", "-"}));
}

TEST(PhraseDetector, FindsRunsWithTheSpacesBetweenThem) {
  auto detector = detector_of({{"m2", "sq m"}});
  // The matched text keeps the line's own spacing between the phrase's words. "km / h" is split
  // into the same three words as "km/h", so the one matches the other.
  EXPECT_EQ(found(detector, "5 sq  m"), (Found{{"m2", "sq  m", 2}}));
  auto speed = detector_of({{"kmh", "km / h"}});
  EXPECT_EQ(found(speed, "9 km/h"), (Found{{"kmh", "km/h", 2}}));
}

TEST(PhraseDetector, FirstKeyForAPhraseWins) {
  auto detector = detector_of({{"inch", "in"}, {"conversion", "in"}});
  // Adding "in" again under another key leaves the first key in place.
  EXPECT_EQ(found(detector, "5 in"), (Found{{"inch", "in", 2}}));
}

TEST(PhraseDetector, LongerPhrasesFirstAndMatchesNeverOverlap) {
  auto division = detector_of({{"/", "divided by"}, {"by", "by"}});
  EXPECT_EQ(found(division, "6 divided by 3"), (Found{{"/", "divided by", 2}}));
  // "divided by" takes its "by", so that "by" is not reported again. The "by" at 0 is outside it
  // and is reported.
  EXPECT_EQ(found(division, "by 6 divided by 3"), (Found{{"by", "by", 0}, {"/", "divided by", 5}}));

  auto detector = detector_of({{"ab", "a b"}, {"x", "x"}});
  EXPECT_EQ(found(detector, "x a b"), (Found{{"x", "x", 0}, {"ab", "a b", 2}}));
  EXPECT_EQ(found(detector, "a b x"), (Found{{"ab", "a b", 0}, {"x", "x", 4}}));
  EXPECT_EQ(found(detector, "x x"), (Found{{"x", "x", 0}, {"x", "x", 2}}));
}

TEST(PhraseDetector, FoldsCaseOnlyOnTheInputSide) {
  auto detector = detector_of({{"kg", "kg"}, {"MB", "MB"}, {"sigma", "σ"}});
  // Phrases keep their case, and the input is folded: "KG" finds "kg", and "Σ" finds "σ". The
  // lower-case "mb" cannot reach "MB", which only its exact spelling finds.
  EXPECT_EQ(found(detector, "5 KG"), (Found{{"kg", "KG", 2}}));
  EXPECT_EQ(found(detector, "5 mb"), Found{});
  EXPECT_EQ(found(detector, "5 MB"), (Found{{"MB", "MB", 2}}));
  EXPECT_EQ(found(detector, "Σ"), (Found{{"sigma", "Σ", 0}}));
}

TEST(PhraseDetector, APhraseThatDoesNotFoldMatchesOnlyAsWritten) {
  PhraseDetector detector;
  // With folding turned off, only "m" as written is found, and "M" is not. "km" added with folding
  // is found from "KM" and "Km".
  detector.add_normalized_phrase_for("metre", "m", false);
  detector.add_normalized_phrase_for("km", "km");
  EXPECT_EQ(found(detector, "5 M 5 m 5 KM"), (Found{{"metre", "m", 6}, {"km", "KM", 10}}));
  EXPECT_EQ(detector.find_phrase("M"), nullptr);
  ASSERT_NE(detector.find_phrase("Km"), nullptr);
  EXPECT_EQ(detector.find_phrase("Km")->str(), "km");
}

TEST(PhraseDetector, NormalizedPhrasesAreStoredAsGiven) {
  PhraseDetector detector;
  detector.add_normalized_phrase_for("odd", "km/h");
  // "km/h" is stored as one string, but the line splits into three words, so it is never found.
  EXPECT_EQ(found(detector, "km/h"), Found{});
  // A line without words is one word of white space, which such a phrase matches.
  detector.add_normalized_phrase_for("blank", "   ");
  EXPECT_EQ(found(detector, "   "), (Found{{"blank", "   ", 0}}));
  // A detector without phrases finds nothing.
  EXPECT_TRUE(found(PhraseDetector{}, "anything").empty());
}

TEST(ChainedHash, ChainingEqualsHashingTheJoinedText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"sq", "m"}, {"", "x"}, {"x", ""}, {"divided", "by"}, {std::string_view("\0a", 2), "\xCE\xA3"},
  };
  for (const auto& [left, right] : cases) {
    std::string joined = std::string(left) + " " + std::string(right);
    // Hashing the left side, then a space, then the right side gives the same value and power as
    // hashing the joined text, even when one side is empty or holds a NUL byte.
    ChainedHash chained = ChainedHash::of(left).then(' ').then(ChainedHash::of(right));
    EXPECT_EQ(chained.value, ChainedHash::of(joined).value) << joined;
    EXPECT_EQ(chained.power, ChainedHash::of(joined).power) << joined;
  }
  EXPECT_NE(ChainedHash::of(std::string_view("\0", 1)).value, ChainedHash::of("").value);
}

TEST(PhraseReach, KeepsTheMostWordsPerKeyThroughGrowth) {
  PhraseReach reach;
  // An unknown key gives 0.
  EXPECT_EQ(reach.of(42), 0U);
  // Keys a multiple of 64 apart crowd the same slots; a thousand of them force growth.
  for (std::uint64_t i = 1; i <= 1000; ++i) reach.add(i * 64, i % 5 + 1);
  reach.add(7 * 64, 9);
  // Adding a key again keeps the larger word count, so the 2 after the 9 leaves 9.
  reach.add(7 * 64, 2);
  for (std::uint64_t i = 1; i <= 1000; ++i) EXPECT_EQ(reach.of(i * 64), i == 7 ? 9 : i % 5 + 1) << i;
  // Keys that were never added give 0 even after growth.
  EXPECT_EQ(reach.of(0), 0U);
  EXPECT_EQ(reach.of(65), 0U);
}

TEST(ToLower, FullUnicode) {
  EXPECT_EQ(to_lower("ABC def"), "abc def");
  EXPECT_EQ(to_lower("ÄÖÜ"), "äöü");
  EXPECT_EQ(to_lower("İ"), "i\xCC\x87");  // dotted capital I lower-cases to two code points
}

}  // namespace
}  // namespace sumlet
