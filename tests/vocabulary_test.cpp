// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/text_join.h"
#include "calc/calc_engine.h"
#include "vocabulary/builtin_vocabulary.h"
#include "vocabulary/strings_parser.h"

namespace sumlet {
namespace {

class VocabularyTest : public testing::Test {
 protected:
  // Each test starts from a parser that has already read the whole built-in vocabulary text, so
  // lookups below compare against what the parser produced from that text.
  void SetUp() override { parser_.parse_text(builtin_vocabulary()); }
  StringsParser parser_;
};

// Every line written as a plain entry is read with exactly the value between
// its quotes, and nothing is lost to a duplicated key.
TEST_F(VocabularyTest, ReadsAll673Entries) {
  std::string_view text = builtin_vocabulary();
  std::set<std::string_view> keys;
  std::size_t entry_lines = 0;
  // Walks the raw text one line at a time and re-derives each single-line entry by hand,
  // independently of the parser.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // When no newline remains, the last line is taken whole and the text becomes empty, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Comments, blank lines and the first line of a value that continues onto later lines do not
    // end with a quote and semicolon, so they are not counted as entries.
    if (!line.starts_with('"') || !line.ends_with("\";")) continue;
    ++entry_lines;
    const std::size_t separator = line.find("\" = \"");
    ASSERT_NE(separator, std::string_view::npos) << line;
    const std::string_view key = line.substr(1, separator - 1);
    // For the line "ab" = "cd"; the separator is at 3, so the key is substr(1, 2) = ab and the
    // value starts at 8 with length 12 - 3 - 7 = 2, giving cd.
    const std::string_view value = line.substr(separator + 5, line.size() - separator - 7);
    keys.insert(key);
    EXPECT_EQ(parser_.get_string(key), value) << line;
  }
  EXPECT_EQ(entry_lines, 673u);
  // A key set as large as the entry count means no key appears twice.
  EXPECT_EQ(keys.size(), 673u);
}

TEST_F(VocabularyTest, EmbedsTheWholeText) {
  const std::string_view text = builtin_vocabulary();
  EXPECT_TRUE(text.starts_with("/*\n"));
  EXPECT_TRUE(text.ends_with("\n$9 in Euro\";\n"));
  // Neither NUL bytes nor carriage returns may appear anywhere in the embedded text.
  EXPECT_EQ(text.find('\0'), std::string_view::npos);
  EXPECT_EQ(text.find('\r'), std::string_view::npos);
}

TEST_F(VocabularyTest, SampleDocumentIsNotAnEntry) {
  // The text does hold this key, but its value runs over several lines, and the parser yields no
  // value for it.
  EXPECT_EQ(parser_.get_string("sample.welcome"), std::nullopt);
  EXPECT_NE(builtin_vocabulary().find("\"sample.welcome\" = \"# Sample\n8 / (45 - 20%)\n5 inches in cm\n$9 in Euro\";"),
            std::string_view::npos);
}

// Characters that look alike on screen are pinned as bytes.
TEST_F(VocabularyTest, ValuesAreExact) {
  const struct {
    std::string_view key;
    std::optional<std::string_view> value;
  } cases[] = {
      {"meter.format", "m"},
      {"USD.format", "$%@"},
      {"percent.variants", "%,percent,percents,pct,pct.,percentage"},
      {"inch.variants", "inches,inch,\xE2\x80\xB3"},  // double prime, not a quote
      {"inch.format", "\xE2\x80\xB3"},
      {"micro.symbol", "\xC2\xB5"},  // micro sign, not Greek mu
      {"micro.prefix", "micro"},
      {"deca.symbol", "da"},
      {"kibi.symbol", "Ki"},
      {"SAR.variants", "Saudi Riyal,Saudi Riyals,\xEF\xB7\xBC\xE2\x80\x8E,\xD8\xB1.\xD8\xB3"},
      {"YER.variants", "Yemeni Rial,Yemeni Rials,\xEF\xB7\xBC"},
      {"BTC.format", "%@ B\xE2\x83\xA6"},
      {"BTC.variants", "Bitcoins,Bitcoin,B\xE2\x83\xA6,xbt"},
      {"KGS.format", "%@ s\xD0\xBE\xD0\xBC"},  // Latin s, Cyrillic o and m
      {"GBP.variants", "Pound sterling,Pounds sterling,\xC2\xA3,\xEF\xBF\xA1,british pound,british pounds"},
      {"KRW.format", "\xEF\xBF\xA6 %@"},
      {"TOP.variants",
       "Tongan Pa\xCA\xBB"
       "anga,Pa\xCA\xBB"
       "anga,T$"},
      {"LBP.format", "%@ .\xD9\x84.\xD9\x84"},
      {"area.templates", "square %@,sq %@,sq%@,%@\xC2\xB2,%@ \xC2\xB2,%@2"},
      {"volume.format", "%@\xC2\xB3"},
      {"degree.variants", "degree,\xC2\xB0,degrees,arcdegree,deg,degs"},
      {"celsius.format",
       "\xC2\xB0"
       "C"},
      {"litre.format", "L"},
      {"litre.symbols", "l"},
      {"XAF.variants",
       "CFA Franc (Beac),Central African CFA franc,Central African CFA francs,CFA francs,CFA franc,Franc CFA "
       "BEAC,FCFA"},
      {"inch.symbol", std::nullopt},
      {"cbinch.format", std::nullopt},
      {"minute.symbol", std::nullopt},
  };
  // An expected std::nullopt asserts that the key is absent from the vocabulary.
  for (const auto& [key, value] : cases) EXPECT_EQ(parser_.get_string(key), value) << key;
}

TEST_F(VocabularyTest, ListsKeepTheirSpaces) {
  const struct {
    std::string_view key;
    std::vector<std::string_view> pieces;
  } cases[] = {
      {"scientific.variants", {"scientific", " sci", " exp", " exponent", " exponential"}},
      {"TWD.variants", {"New Taiwan Dollars", "New Taiwan Dollar", "NT$", "NT Dollar", " NTD"}},
      {"multiply.variants", {"*", "times", "multiplied by", "multiply", "mul", "mult", "\u00D7", "\u00B7", "\u2219"}},
      {"thousand.variants", {"thousand", "Thousand", "thousands", "Thousands", "th.", "th", "k"}},
  };
  // Pieces are split on commas with the surrounding spaces kept, so a space after a comma survives
  // as a leading space in the next piece.
  for (const auto& [key, pieces] : cases) EXPECT_EQ(parser_.get_strings(key), pieces) << key;
}

// Every entry is there to be read: a key no registration asks for is a
// spelling that silently does nothing.
TEST(Vocabulary, EveryKeyIsReadByARegistration) {
  const std::unique_ptr<CalcEngine> engine = CalcEngine::with_config({});
  // A currency's spellings are read when a feed gives its rate: one feed gives them all.
  std::string feed = R"({"base":"EUR","rates":{"EUR":1)";
  // Before any rates are loaded, the currency keys are still unread.
  for (const std::string& key : engine->localizer().builtin().unread_keys()) {
    // A ten-character key ending in .format is a three-letter code plus .format, so USD.format
    // adds "USD":1 to the feed.
    if (key.size() == 10 && key.ends_with(".format")) feed += ",\"" + key.substr(0, 3) + "\":1";
  }
  engine->load_rates(feed + "}}", "");
  // Once the feed has registered every currency, no key should remain unread.
  const std::vector<std::string> unread = engine->localizer().builtin().unread_keys();
  EXPECT_TRUE(unread.empty()) << join(unread, " ");
}

}  // namespace
}  // namespace sumlet
