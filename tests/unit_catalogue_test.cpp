// SPDX-License-Identifier: MIT
#include "units/unit_catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "units/powered_unit.h"
#include "units/si_prefix.h"
#include "units/unit_converter.h"
#include "units/unit_info.h"
#include "vocabulary/builtin_vocabulary.h"

namespace sumlet {
namespace {

// Unwraps the parse result with value(), so every literal the tests pass in must be valid decimal
// text.
Decimal dec(const char* text) { return Decimal::parse(text).value(); }

// Builds a Localizer from built-in text and, only when loc is non-empty, first from a localization
// file written to a temporary path. The file is parsed before the built-in text in every case that
// has one.
Localizer localizer_with(std::string_view builtin, std::string_view loc = {}) {
  Localizer localizer;
  if (!loc.empty()) {
    // Per process, as ctest runs the tests of several builds side by side.
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("unit_catalogue_" + std::to_string(::getpid()) + ".strings");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // parse_loc_file opens the path.
    std::ofstream(path, std::ios::binary) << loc;
    localizer.parse_loc_file(path.string());
    // Removed right after parsing, so the file exists only while it is read.
    std::filesystem::remove(path);
  }
  localizer.parse_builtin(builtin);
  return localizer;
}

// Bundles a unit registry with a ratio converter and a UnitConverter that shares it; the
// constructor fills all three from one Localizer.
struct Catalogue {
  explicit Catalogue(const Localizer& localizer) {
    // ratios already points at an object here, because default member initializers run before the
    // constructor body; add_units fills it and the converter then holds the same shared object.
    add_units(localizer, units, *ratios);
    converter.add_converter(ratios);
  }

  // Wraps the number and source unit in a Value and asks for the target unit with an empty
  // RateTable, so no currency rate is available. The tests read an empty result as incompatible
  // units.
  std::optional<Value> convert(const char* number, const char* unit, const char* target) const {
    return converter.convert(Value().with_number(dec(number)).with_unit(unit), InternedText(target), RateTable());
  }

  // The units named by the phrase, each with the text it covers.
  std::vector<std::pair<std::string, std::string>> found(std::string_view line) const {
    std::vector<std::pair<std::string, std::string>> out;
    // Each match carries the registered unit name as key and the slice of the line it covered; a
    // line with no unit phrase yields an empty vector.
    for (const PhraseMatch& m : units.phrase_detector().matches(Substr::whole(line))) {
      out.emplace_back(m.key.str(), std::string(m.substr.str()));
    }
    return out;
  }

  UnitManager units;
  // Shared with converter, which keeps its own pointer to this object after add_converter.
  std::shared_ptr<RatioValueConverter> ratios = std::make_shared<RatioValueConverter>();
  UnitConverter converter;
};

// "m2" or "m3", from the name of a square or cube of a metre.
std::string base_of(std::string_view powered) { return std::string(powered.substr(powered.size() - 2)); }

// Builds one Catalogue for the whole suite, because every unit of the built-in vocabulary is
// registered, and hands tests only a const reference.
class UnitCatalogueTest : public testing::Test {
 protected:
  // Runs once before the suite's first test; the raw pointer is freed in TearDownTestSuite.
  static void SetUpTestSuite() { catalogue_ = new Catalogue(localizer_with(builtin_vocabulary())); }
  static void TearDownTestSuite() { delete catalogue_; }

  static const Catalogue& catalogue() { return *catalogue_; }

 private:
  // inline, so the static member needs no definition outside the class.
  static inline Catalogue* catalogue_ = nullptr;
};

// Checks the total count, then that forms of each kind exist: plain, SI-prefixed, IEC-prefixed,
// squared and cubed.
TEST_F(UnitCatalogueTest, Holds353UnitsSoThatTemperaturesMake356) {
  EXPECT_EQ(catalogue().units.size(), 353U);
  for (const char* name : {"%",      "μm",  "μsec",  "Kibyte", "Yibit",  "m2", "inch3", "mile3", "Ym3",      "ctonne",
                           "Ytonne", "dam", "nmile", "ly",     "degree", "yr", "kWh",   "kwatt", "kcalorie", "hp"}) {
    // find returns nullptr for an unknown name, and the name is printed so a failure shows which
    // one was missing.
    EXPECT_NE(catalogue().units.find(name), nullptr) << name;
  }
}

// Converting one of a unit to its base exposes the stored ratio, scale included.
TEST_F(UnitCatalogueTest, RatiosKeepTheirWrittenScale) {
  // Each case is a unit, its base and the exact decimal text of its stored ratio.
  const struct {
    const char* unit;
    const char* base;
    const char* ratio;
  } cases[] = {
      {"inch", "m", "0.0254"},
      {"mile", "m", "1609.344"},
      {"nmile", "m", "1852"},
      {"inch2", "m2", "0.00064516"},
      {"ft2", "m2", "0.09290304"},
      {"yd2", "m2", "0.83612736"},
      {"inch3", "m3", "0.000016387064"},
      {"ft3", "m3", "0.028316846592"},
      {"yd3", "m3", "0.764554857984"},
      {"km2", "m2", "1000000"},
      {"cm3", "m3", "0.000001"},
      {"dm3", "m3", "0.001"},
      {"pm2", "m2", "0.000000000000000000000001"},
      {"nm3", "m3", "0.000000000000000000000000001"},
      {"Tm2", "m2", "1000000000000000000000000"},
      {"Gm3", "m3", "1000000000000000000000000000"},
      {"km", "m", "1000"},
      {"mm", "m", "0.001"},
      {"dm", "m", "0.1"},
      {"dam", "m", "10"},
      {"pm", "m", "0.000000000001"},
      {"Pm", "m", "1000000000000000"},
      {"klitre", "m3", "1.000"},
      {"hectare", "m2", "10000"},
      {"ctonne", "gram", "10000.00"},
      {"Ygram", "gram", "1000000000000000000000000"},
      {"μsec", "sec", "0.000001"},
      {"month", "sec", "2628000"},  // a twelfth of the 365-day year
      {"yr", "sec", "31536000"},
      {"degree", "radian", "0.0174532925199432957692369077"},
      {"kbit", "bit", "1000"},
      {"kbyte", "bit", "8000"},
      {"Kibyte", "bit", "8192"},
      {"Yibyte", "bit", "9671406556917033397649408"},
  };
  for (const auto& c : cases) {
    // Converting 1 of a unit into its base yields its ratio times one, so the result is the stored
    // ratio itself.
    std::optional<Value> value = catalogue().convert("1", c.unit, c.base);
    ASSERT_TRUE(value) << c.unit;
    // identical is used instead of ==, so trailing zeros in the expected text count: klitre must
    // come back as 1.000 and ctonne as 10000.00, not as 1 and 10000.
    EXPECT_TRUE(value->number()->identical(dec(c.ratio))) << c.unit << ": " << value->number()->to_string();
    // The result carries the base's name as its unit, not the source unit's.
    EXPECT_EQ(*value->text(AttrKey::unit), c.base) << c.unit;
  }
}

// Per the test name, the large squares and cubes have no usable ratio: Tm2 at 10^24 still converts
// above, while Pm2 would be 10^30. Conversion in either direction then gives no value, as for
// units with different bases.
TEST_F(UnitCatalogueTest, OverflowingFormsAreBasesOfTheirOwnAndTinyOnesHaveRatioZero) {
  for (const char* unit : {"Pm2", "Em2", "Zm2", "Ym2", "Tm3", "Pm3", "Em3", "Zm3", "Ym3"}) {
    // The last two characters name the base: "Pm2" gives "m2", "Ym3" gives "m3".
    const std::string base = base_of(unit);
    EXPECT_FALSE(catalogue().convert("1", unit, base.c_str())) << unit;
    EXPECT_FALSE(catalogue().convert("1", base.c_str(), unit)) << unit;
  }
  // Ytonne would be 10^24 tonnes, that is 10^30 grams, so it has no ratio to gram either.
  EXPECT_FALSE(catalogue().convert("1", "Ytonne", "gram"));
  // The small squares and cubes, from fm2 at 10^-30 down, do convert, but their ratio has become
  // zero; pm2 at 10^-24 still kept its ratio in the previous test.
  for (const char* unit : {"fm2", "am2", "zm2", "ym2", "pm3", "fm3", "am3", "zm3", "ym3"}) {
    const std::string base = base_of(unit);
    std::optional<Value> from = catalogue().convert("1", unit, base.c_str());
    ASSERT_TRUE(from) << unit;
    EXPECT_TRUE(from->number()->is_zero()) << unit;
    // Into the unit divides by its zero ratio: an error value, not a crash.
    std::optional<Value> into = catalogue().convert("1", base.c_str(), unit);
    ASSERT_TRUE(into) << unit;
    EXPECT_TRUE(into->has_error()) << unit;
  }
}

// Every ratio follows from its definition: feet and inches of the
// international yard, the acre of 43 560 ft², the 231 in³ gallon and its
// parts, the avoirdupois pound and its ounces and stones.
TEST_F(UnitCatalogueTest, RatiosFollowTheirDefinitions) {
  // Each case is a quantity in one unit and the value it must have in another, so the ratios are
  // checked against each other and not one by one.
  const struct {
    const char* number;
    const char* unit;
    const char* target;
    const char* expected;
  } cases[] = {
      {"1", "yd", "ft", "3"},
      {"1", "ft", "inch", "12"},
      {"1", "mile", "yd", "1760"},
      {"1", "league", "mile", "3"},
      {"1", "furlong", "ft", "660"},
      {"1", "chain", "ft", "66"},
      {"1", "nmile", "m", "1852"},
      {"10", "cable", "nmile", "1"},
      {"72", "point", "inch", "1"},
      {"1", "acre", "ft2", "43560"},
      {"121", "ping", "m2", "400"},
      {"1", "gallon", "inch3", "231"},
      {"1", "gallon", "quart", "4"},
      {"1", "gallon", "pint", "8"},
      {"1", "gallon", "cup", "16"},
      {"1", "gallon", "floz", "128"},
      {"1", "cup", "tablespoon", "16"},
      {"1", "tablespoon", "teaspoon", "3"},
      {"1", "pound", "ounce", "16"},
      {"1", "stone", "pound", "14"},
      {"1", "pound", "gram", "453.59237"},
      {"180", "degree", "radian", "3.1415926535897932384626433833"},
  };
  for (const auto& c : cases) {
    std::optional<Value> value = catalogue().convert(c.number, c.unit, c.target);
    const std::string label = std::string(c.number) + " " + c.unit + " in " + c.target;
    ASSERT_TRUE(value) << label;
    // Unlike identical, == compares values, so "3" matches a result written with more decimal
    // places.
    EXPECT_EQ(*value->number(), dec(c.expected)) << label << ": " << value->number()->to_string();
  }
}

// Checks conversions between two non-base units through their shared base. It also checks that
// units with different bases give no value.
TEST_F(UnitCatalogueTest, ConvertsThroughTheBase) {
  const struct {
    const char* number;
    const char* unit;
    const char* target;
    // For example, 1 Gibyte is 8 × 2^30 = 8589934592 bit and 1 Mbyte is 8000000 bit, giving the
    // expected 1073.741824.
    const char* expected;  // none: incompatible units
  } cases[] = {
      {"1", "ft", "inch", "12"},
      {"1", "km", "m", "1000"},
      {"5", "km", "mm", "5000000"},
      {"5", "m", "km", "0.005"},
      {"1", "Gibyte", "Mbyte", "1073.741824"},
      {"1", "acre", "m2", "4046.8564224"},
      {"1", "cup", "mlitre", "236.5882365"},
      {"1", "yr", "day", "365"},
      {"1", "m2", "km2", "0.000001"},
      {"5", "m", "kgram", nullptr},
      {"5", "kgram", "sec", nullptr},
      {"1", "%", "m", nullptr},
      {"1", "radian", "sec", nullptr},
  };
  for (const auto& c : cases) {
    std::optional<Value> value = catalogue().convert(c.number, c.unit, c.target);
    const std::string label = std::string(c.number) + " " + c.unit + " in " + c.target;
    // A null expectation means incompatible units: convert must give no value, and the number and
    // unit checks are skipped.
    if (c.expected == nullptr) {
      EXPECT_FALSE(value) << label;
      continue;
    }
    ASSERT_TRUE(value) << label;
    EXPECT_EQ(*value->number(), dec(c.expected)) << label << ": " << value->number()->to_string();
    // The converted value carries the target's name as its unit.
    EXPECT_EQ(*value->text(AttrKey::unit), c.target) << label;
  }
}

TEST_F(UnitCatalogueTest, FormatsComeFromTheVocabulary) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"%", "%"},
      {"inch", "\u2033"},
      {"inch2", "\u2033²"},
      {"mile3", "mi.³"},
      {"km2", "km²"},
      {"m3", "m³"},
      {"μm", "\u00B5m"},  // Greek mu inside, the micro sign outside
      {"μsec", "\u00B5s"},
      {"klitre", "kL"},
      {"kbit", "kb"},
      {"kbyte", "kB"},
      {"Kibyte", "KiB"},
      {"Ytonne", "Yt"},
      {"degree", "°"},
  };
  // clang-format on
  for (const auto& [name, format] : cases) {
    const Unit* unit = catalogue().units.find(name);
    ASSERT_NE(unit, nullptr) << name;
    // format is the display text taken from the vocabulary, which can differ from the internal
    // name, as with inch and the micro sign.
    EXPECT_EQ(unit->format, format) << name;
  }
}

TEST_F(UnitCatalogueTest, PhrasesNameTheFirstUnitRegisteredForThem) {
  using Found = std::vector<std::pair<std::string, std::string>>;
  // Each line maps to every unit match it contains, as a unit name and the text covered. An empty
  // list means the detector finds no unit in that text.
  const std::pair<const char*, Found> cases[] = {
      {"sq km", {{"km2", "sq km"}}},
      {"square meter", {{"m2", "square meter"}}},
      {"sqm", {{"m2", "sqm"}}},
      {"m²", {{"m2", "m²"}}},
      {"m ²", {{"m2", "m ²"}}},
      {"cubic feet", {{"ft3", "cubic feet"}}},
      {"km2", {{"km", "km"}}},  // digits are words of their own, so "km2" is never found
      {"cc", {{"cm3", "cc"}}},
      {"ccm", {{"cm3", "ccm"}}},
      {"cu inch", {{"inch3", "cu inch"}}},
      {"CI", {{"inch3", "CI"}}},
      {"\u2033", {{"inch", "\u2033"}}},
      {"\u00B5m", {{"μm", "\u00B5m"}}},
      {"micrometer", {{"μm", "micrometer"}}},
      {"\u03BCm", {}},  // the internal Greek mu is no phrase
      {"kilom", {{"km", "kilom"}}},
      {"Mm", {{"Mm", "Mm"}}},
      {"mm", {{"mm", "mm"}}},
      {"KiB", {{"Kibyte", "KiB"}}},
      {"kibibyte", {{"Kibyte", "kibibyte"}}},
      {"kb", {{"kbyte", "kb"}}},  // lower-case sizes are bytes in notes
      {"Kb", {{"kbit", "Kb"}}},
      {"ft", {{"ft", "ft"}}},      // not the femtotonne
      {"pt", {{"point", "pt"}}},   // not the picotonne
      {"ct", {{"ctonne", "ct"}}},  // not the carat
      {"carat", {{"carat", "carat"}}},
      {"t", {{"tonne", "t"}}},
      {"min", {{"min", "min"}}},
      {"h", {{"hr", "h"}}},
      {"in", {}},  // the conversion word, no unit
      {"percent", {{"%", "percent"}}},
      {"nautical mile", {{"nmile", "nautical mile"}}},
      {"$", {}},  // currencies come with their rates
      {"euro", {}},
  };
  // Vector equality checks both the order and the number of matches, so an extra or missing match
  // fails.
  for (const auto& [line, expected] : cases) EXPECT_EQ(catalogue().found(line), expected) << line;
}

TEST(UnitForms, PrefixedAndPoweredFormsKeepTableAndPhraseOrder) {
  const Localizer localizer = localizer_with(builtin_vocabulary());
  // The metre is its own base with ratio 1; the later forms are derived from it and from the
  // localizer's entries.
  const UnitInfo metre = build_unit_info(localizer, "m", "m", dec("1"), "meter");

  std::vector<std::string> names;
  // The SI forms come out in the prefix table's order, from the smallest prefix to the largest, 20
  // in all.
  for (const UnitInfo& form : si_units_for(localizer, metre)) names.push_back(form.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ym",  "zm", "am", "fm", "pm", "nm", "μm", "mm", "cm", "dm",
                                             "dam", "hm", "km", "Mm", "Gm", "Tm", "Pm", "Em", "Zm", "Ym"}));
  // Counting from 0 in the 20 forms listed above, index 12 is the kilo entry, which the km name,
  // variants and base below confirm.
  const UnitInfo km = si_unit(localizer, metre, SiPrefix::all()[12]);
  // The symbol comes first, then the prefixed phrases in the metre's phrase order, then the prefix
  // joined to the symbol.
  EXPECT_EQ(km.variants,
            (std::vector<std::string>{"km", "kilometer", "kilometre", "kilometres", "kilometers", "kilom"}));
  EXPECT_EQ(km.base, "m");

  const UnitInfo byte = build_unit_info(localizer, "byte", "bit", dec("8"), "byte");
  names.clear();
  // The IEC forms cover the eight prefixes from Ki to Yi, in ascending order.
  for (const UnitInfo& form : iec_units_for(localizer, byte)) names.push_back(form.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Kibyte", "Mibyte", "Gibyte", "Tibyte", "Pibyte", "Eibyte", "Zibyte", "Yibyte"}));

  // A square names itself as its own base ("m2"), so areas convert through m2 and not through m.
  const UnitInfo square = square_unit(localizer, metre);
  EXPECT_EQ(square.name, "m2");
  EXPECT_EQ(square.base, "m2");
  std::vector<std::string> expected;
  // Pattern-major order: all five phrases fill "square %" before the next pattern, giving 30
  // variants from "square meter" to "m2".
  for (const char* pattern : {"square %", "sq %", "sq%", "%²", "% ²", "%2"}) {
    for (const char* phrase : {"meter", "metre", "metres", "meters", "m"}) {
      std::string text = pattern;
      // Replaces only the first '%', which is enough because each pattern has exactly one.
      text.replace(text.find('%'), 1, phrase);
      expected.push_back(text);
    }
  }
  EXPECT_EQ(square.variants, expected);
  const UnitInfo cube = volume_unit(localizer, metre);
  EXPECT_EQ(cube.name, "m3");
  EXPECT_EQ(cube.format, "m³");
  EXPECT_EQ(cube.variants.front(), "cu meter");
}

// The localization text adds metre phrases and replaces the metre's format and the area format and
// templates. It gives kilo only a symbol, while mega gets both a symbol and a prefix.
TEST(UnitForms, LocalizationAddsPhrasesReplacesFormatsAndNeedsBothPrefixHalves) {
  const Catalogue catalogue(localizer_with(builtin_vocabulary(),
                                           "\"meter.variants\" = \"metro,metros\";\n"
                                           "\"meter.format\" = \"mt\";\n"
                                           "\"area.format\" = \"%@ cuadrado\";\n"
                                           "\"area.templates\" = \"%@ cuadrados,plano\";\n"
                                           "\"kilo.symbol\" = \"K\";\n"  // without "kilo.prefix"
                                           "\"mega.symbol\" = \"Mg\";\n"
                                           "\"mega.prefix\" = \"mego\";\n"));
  // Mm joins the localized mega symbol "Mg" to the localized format "mt", giving "Mgmt". km keeps
  // "km" because kilo has only a symbol here. ft2 and km2 keep their built-in formats.
  const std::pair<const char*, const char*> formats[] = {
      {"m", "mt"}, {"m2", "mt cuadrado"}, {"km", "km"}, {"Mm", "Mgmt"}, {"ft2", "ft²"}, {"km2", "km²"},
  };
  for (const auto& [name, format] : formats) {
    const Unit* unit = catalogue.units.find(name);
    ASSERT_NE(unit, nullptr) << name;
    EXPECT_EQ(unit->format, format) << name;
  }

  using Found = std::vector<std::pair<std::string, std::string>>;
  // "metros cuadrados" fills the template "%@ cuadrados" with a localized phrase. "megometro"
  // joins the localized mega prefix to "metro". "meter" is still found, because localized phrases
  // are added and do not replace the built-in ones.
  const std::pair<const char*, Found> phrases[] = {
      {"metro", {{"m", "metro"}}},
      {"metros cuadrados", {{"m2", "metros cuadrados"}}},
      {"megometro", {{"Mm", "megometro"}}},
      {"Mgmt", {{"Mm", "Mgmt"}}},
      {"meter", {{"m", "meter"}}},
      {"kilometro", {}},
      {"plano", {}},  // a template without "%@" makes nothing
  };
  for (const auto& [line, expected] : phrases) EXPECT_EQ(catalogue.found(line), expected) << line;
}

TEST(UnitForms, MissingBuiltInEntriesStopStartUp) {
  // The built-in text holds only the metre's entries, so the metre itself can be built but nothing
  // that needs other entries.
  const Localizer localizer = localizer_with("\"meter.format\" = \"m\";\n\"meter.variants\" = \"m\";\n");
  const UnitInfo metre = build_unit_info(localizer, "m", "m", dec("1"), "meter");
  // The foot has no entries, so building it throws instead of leaving a unit without format or
  // phrases.
  EXPECT_THROW(build_unit_info(localizer, "ft", "m", dec("0.3048"), "foot"), std::logic_error);
  // The squares, cubes and prefixed forms need area, volume and prefix entries that are absent
  // here, so each builder throws.
  EXPECT_THROW(square_unit(localizer, metre), std::logic_error);
  EXPECT_THROW(volume_unit(localizer, metre), std::logic_error);
  EXPECT_THROW(si_units_for(localizer, metre), std::logic_error);
  EXPECT_THROW(iec_units_for(localizer, metre), std::logic_error);
  UnitManager units;
  RatioValueConverter ratios;
  // A fresh registry and converter are used, so the throw comes from add_units and not from the
  // shared suite catalogue.
  EXPECT_THROW(add_units(localizer, units, ratios), std::logic_error);
}

}  // namespace
}  // namespace sumlet
