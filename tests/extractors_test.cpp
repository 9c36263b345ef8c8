// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "pipeline/extractors/func_extractor.h"
#include "pipeline/extractors/number_extractor.h"
#include "pipeline/extractors/op_extractor.h"
#include "pipeline/extractors/point_number_scan.h"
#include "pipeline/extractors/radix_extractors.h"
#include "pipeline/extractors/repr_extractor.h"
#include "pipeline/extractors/scale_extractor.h"
#include "pipeline/extractors/sci_number_extractor.h"
#include "pipeline/extractors/unit_extractor.h"
#include "pipeline/extractors/var_extractor.h"
#include "pipeline/list_eval.h"
#include "units/unit_catalogue.h"
#include "vocabulary/builtin_vocabulary.h"
#include "vocabulary/localizer.h"

namespace sumlet {
namespace {

// (text, kind, byte offset) of each recognised element.
using Found = std::tuple<std::string, std::string, std::size_t>;

// Unwraps a parse that the test expects to succeed.
Decimal dec(std::string_view text) { return Decimal::parse(text).value(); }

// The extractors over the built-in vocabulary, with registries filled the way
// the calculator fills them for the words these tests use.
struct Extractors {
  // Fills the shared registries from the built-in vocabulary. The four arithmetic operators are
  // registered with priorities 10 and 20, X and x are extra spellings of *, and the conversion
  // words map to "in" with no priority. Units are added through a ratio converter local to this
  // constructor. Each representation word maps to one of sci, bin, hex, oct or dec for the repr
  // extractor.
  Extractors() {
    localizer.parse_builtin(builtin_vocabulary());
    for (auto [name, priority, key] :
         {std::tuple{"+", 10, "plus.variants"}, std::tuple{"-", 10, "minus.variants"},
          std::tuple{"*", 20, "multiply.variants"}, std::tuple{"/", 20, "divide.variants"}}) {
      ops->add_op(name, priority, localizer.get_strings(key));
    }
    ops->add_op("*", 20, {"X", "x"});
    ops->add_op("in", std::nullopt, localizer.get_strings("conversion.variants"));
    RatioValueConverter ratios;
    add_units(localizer, *units, ratios);
    PhraseDetector repr_words;
    for (auto [key, word] :
         {std::pair{"scientific.variants", "sci"}, std::pair{"binary.variants", "bin"},
          std::pair{"hex.variants", "hex"}, std::pair{"octal.variants", "oct"}, std::pair{"decimal.variants", "dec"}}) {
      for (std::string_view phrase : localizer.get_strings(key)) repr_words.add_phrase_for(word, phrase);
    }
    repr = std::make_unique<ReprExtractor>(std::move(repr_words));
  }

  Localizer localizer;
  std::shared_ptr<OpManager> ops = std::make_shared<OpManager>();
  std::shared_ptr<UnitManager> units = std::make_shared<UnitManager>();
  SciNumberExtractor sci;
  HexExtractor hex;
  OctExtractor oct;
  BinExtractor bin;
  NumberExtractor number;
  std::unique_ptr<ReprExtractor> repr;
  OpExtractor op{ops};
  UnitExtractor unit{units};
  FuncExtractor func{std::make_shared<const FuncManager>()};
  VarExtractor var{std::make_shared<const DecimalBinaryOp>(std::make_shared<UnitConverter>()), {"in"}};
  ScaleExtractor scale{std::make_shared<const ScaleManager>()};
};

// Built once on first use and shared by every test, because the registries come out the same each
// time; tests only read it.
const Extractors& extractors() {
  static const Extractors instance;
  return instance;
}

// The extractor's elements on the line, as the first stage of a line sees it.
ElementList extract(const Extractor& extractor, std::string_view line, DataContext data = {}) {
  // The input is one unmarked element over the whole line. A missing answer is recorded as a
  // failure and then turned into an empty list, so the caller's comparisons still run.
  ListEval none({});
  std::optional<ElementList> list = extractor.extract(ElementList{{Element::with_str(line)}}, {none, data});
  EXPECT_TRUE(list) << "extractors answer a list, possibly empty, for a line";
  return list.value_or(ElementList{});
}

// Each element must carry exactly one mark, over exactly its own range.
std::vector<Found> found(const ElementList& list) {
  std::vector<Found> out;
  for (const Element& e : list.elements) {
    const Substr& range = e.attr_text.substr;
    EXPECT_EQ(e.attr_text.attrs.size(), 1U) << range.str();
    // An element with no mark is reported as Number so the listing can go on after the size
    // failure has been recorded.
    AttrKind kind = e.attr_text.attrs.empty() ? AttrKind::Number : e.attr_text.attrs[0].kind;
    if (!e.attr_text.attrs.empty()) {
      EXPECT_EQ(e.attr_text.attrs[0],
                (AttrRange{static_cast<std::uint32_t>(range.start), static_cast<std::uint32_t>(range.len), kind}))
          << range.str();
    }
    out.emplace_back(std::string(range.str()), std::string(attr_kind_name(kind)), range.start);
  }
  return out;
}

// Empty when the value has no integer under that key.
std::optional<std::int64_t> attr(const Value& value, AttrKey key) { return value.integer(key); }

// An empty input list makes every extractor answer no list at all, unlike a line with no matches,
// which gives an empty list. The variable is set so the var extractor has something it could have
// found.
TEST(Extractors, EmptyListGivesNothing) {
  const Extractors& x = extractors();
  const Extractor* all[] = {&x.sci, &x.hex,  &x.oct,  &x.bin, &x.number, x.repr.get(),
                            &x.op,  &x.unit, &x.func, &x.var, &x.scale};
  DataContext data;
  data.set_variable("pi", Value().with_number(dec("3.14")));
  ListEval none({});
  for (const Extractor* extractor : all) {
    EXPECT_FALSE(extractor->extract(ElementList{}, {none, data})) << extractor->type_name();
  }
}

// Each case lists the literals found plus the first one's value, repr code and priority. Binary
// and octal carry priority 20 with repr 2 and 4; hexadecimal carries 30 and 3. A literal too large
// for a signed 64-bit integer is still one element, keeping its priority but marked as an error
// with no number and no repr.
TEST(RadixExtractors, LiteralsPositionsAndAttributes) {
  const Extractors& x = extractors();
  struct Case {
    const Extractor& extractor;
    std::string_view line;
    std::vector<Found> found;
    const char* number;  // of the first element; nullptr: it carries the error mark
    std::int64_t repr;
    std::optional<std::int64_t> priority;
  };
  // One above the largest std::int64_t, so the binary literal must carry the error mark.
  const std::string too_wide_bin = "0b1" + std::string(63, '0');  // 2^63
  // The binary prefix must be lower-case, while octal and hex accept either case. Leading zeros
  // past 16 digits are accepted as long as the value fits: 0x7FFFFFFFFFFFFFFF parses and
  // 0x8000000000000000 does not.
  const Case cases[] = {
      {x.bin, "0b101", {{"0b101", "Number", 0}}, "5", 2, 20},
      {x.bin, "0B101", {}, "", 0, {}},
      {x.bin, "x 0b11 + 0b1", {{"0b11", "Number", 2}, {"0b1", "Number", 9}}, "3", 2, 20},
      {x.bin, too_wide_bin, {{too_wide_bin, "Number", 0}}, nullptr, 0, 20},
      {x.oct, "0o17", {{"0o17", "Number", 0}}, "15", 4, 20},
      {x.oct, "0O17", {{"0O17", "Number", 0}}, "15", 4, 20},
      {x.oct, "0o1000000000000000000000", {{"0o1000000000000000000000", "Number", 0}}, nullptr, 0, 20},
      {x.hex, "0xff", {{"0xff", "Number", 0}}, "255", 3, 30},
      {x.hex, "0XFF", {{"0XFF", "Number", 0}}, "255", 3, 30},
      {x.hex, "0x7FFFFFFFFFFFFFFF", {{"0x7FFFFFFFFFFFFFFF", "Number", 0}}, "9223372036854775807", 3, 30},
      {x.hex, "0x000000000000000000ff", {{"0x000000000000000000ff", "Number", 0}}, "255", 3, 30},
      {x.hex, "0x8000000000000000", {{"0x8000000000000000", "Number", 0}}, nullptr, 0, 30},
      // "0x" glued to a word, a number or a point is no literal: 10x5 is a product.
      {x.hex, "10x5", {}, "", 0, {}},
      {x.hex, "a0x5", {}, "", 0, {}},
      {x.hex, "_0x5", {}, "", 0, {}},
      {x.hex, "1.0x5", {}, "", 0, {}},
      {x.hex, "\u00E90x5", {}, "", 0, {}},
      {x.hex, "0x10 + 1", {{"0x10", "Number", 0}}, "16", 3, 30},
      {x.hex, "5*(0x10)", {{"0x10", "Number", 3}}, "16", 3, 30},
      {x.hex, "\u20AC 0x10", {{"0x10", "Number", 4}}, "16", 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(c.extractor, c.line);
    EXPECT_EQ(found(list), c.found);
    // Cases with no literal only check that nothing was found.
    if (list.empty() || c.found.empty()) continue;
    const Value& value = list.elements[0].value;
    EXPECT_EQ(attr(value, AttrKey::priority), c.priority);
    if (c.number == nullptr) {
      EXPECT_TRUE(value.has_error());
      EXPECT_FALSE(value.number());
      EXPECT_FALSE(attr(value, AttrKey::repr));
    } else {
      EXPECT_FALSE(value.has_error());
      EXPECT_EQ(value.number(), dec(c.number));
      EXPECT_EQ(attr(value, AttrKey::repr), c.repr);
    }
  }
}

TEST(SciNumberExtractor, MantissaAndPowerOfTen) {
  struct Case {
    std::string_view line;
    std::vector<Found> found;
    const char* number;  // nullptr: it carries the error mark
  };
  // The value is the mantissa times ten to the exponent, so 1.5E-2 is 1.5 × 0.01 = 0.015. A result
  // too large to hold, such as 1e29, is still an element, marked as an error. A mantissa with
  // digit grouping, or an exponent with no mantissa, gives no element.
  const Case cases[] = {
      {"1.5e3", {{"1.5e3", "Number", 0}}, "1500"},
      {"1.5E-2", {{"1.5E-2", "Number", 0}}, "0.015"},
      {"2e+3", {{"2e+3", "Number", 0}}, "2000"},
      {".5e1", {{".5e1", "Number", 0}}, "5"},
      {"x 3e2 y", {{"3e2", "Number", 2}}, "300"},
      {"1e5 + 2e1", {{"1e5", "Number", 0}, {"2e1", "Number", 6}}, "100000"},
      {"1e-29", {{"1e-29", "Number", 0}}, "0.0000000000000000000000000000"},
      // Too large to hold: an error rather than the mantissa and exponent apart.
      {"1e29", {{"1e29", "Number", 0}}, nullptr},
      {"2 * 1.5E400", {{"1.5E400", "Number", 4}}, nullptr},
      // Matched by the pattern, refused by the parser: no element.
      {"1 000e3", {}, ""},
      {"1,000e3", {}, ""},
      {"1 000e400", {}, ""},
      {"e5", {}, ""},
      {"12", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(extractors().sci, c.line);
    EXPECT_EQ(found(list), c.found);
    if (list.empty() || c.found.empty()) continue;
    const Value& value = list.elements[0].value;
    // Every scientific element carries priority 25, even one marked as an error.
    EXPECT_EQ(attr(value, AttrKey::priority), 25);
    if (c.number == nullptr) {
      EXPECT_TRUE(value.has_error());
      EXPECT_FALSE(value.number());
      continue;
    }
    ASSERT_TRUE(value.number());
    // identical also compares scale, so 1e-29 must come out as zero at exactly the scale shown,
    // not as a plain 0.
    EXPECT_TRUE(value.number()->identical(dec(c.number))) << value.number()->to_string();
    EXPECT_EQ(attr(value, AttrKey::repr), 1);
  }
}

// Checks that the hand-written ASCII scan agrees with the regular expression, on 20000 random
// lines of 0 to 11 bytes. Bytes are drawn from the set the pattern tells apart, and the fixed seed
// makes any failure repeat.
TEST(NumberExtractor, TheScanOfAnAsciiLineFindsWhatThePatternFinds) {
  const Regex pattern(std::string(kNumberFirstSign) + std::string(kPointNumberRest));
  // Every byte the pattern tells apart, in lines short enough to meet each neighbour.
  constexpr std::string_view kBytes = "0 9.,_xXaYz\t\n(-";
  std::uint64_t state = 7;
  auto next = [&state] {
    // A 64-bit linear congruential step; the shift keeps the high bits, whose cycles are longer
    // than the low bits'.
    state = state * 6364136223846793005 + 1442695040888963407;
    return static_cast<std::size_t>(state >> 33);
  };
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    // The length is drawn once, then bytes are appended until the line reaches it.
    for (std::size_t length = next() % 12; line.size() < length;) line.push_back(kBytes[next() % kBytes.size()]);
    ASSERT_EQ(scan_ascii_point_numbers(line), pattern.find_all(line)) << line;
  }
  // A line with a non-ASCII byte, here the no-break space, makes the scan answer nullopt instead
  // of a partial result.
  EXPECT_EQ(scan_ascii_point_numbers("1\u00A0000"), std::nullopt);
}

// Commas, spaces and no-break spaces group digits and are dropped from the value, so 1,5 reads as
// 15. A point starts the fraction, and its trailing zeros stay in the scale. Unlike literals,
// plain numbers carry neither priority nor repr. A value past the largest decimal, even
// 79228162514264337593543950335.5, is an element with the error mark. Offsets are bytes, so 5
// after the three-byte euro sign starts at 3.
TEST(NumberExtractor, CommasAndSpacesGroupDigits) {
  struct Case {
    std::string_view line;
    std::vector<Found> found;
    std::vector<const char*> numbers;  // compared with their scale; nullptr: the error mark
  };
  const Case cases[] = {
      {"12,345.6 + 7", {{"12,345.6", "Number", 0}, {"7", "Number", 11}}, {"12345.6", "7"}},
      {"1.2.3", {}, {}},
      // Beyond the largest decimal: an error rather than no number at all.
      {"99999999999999999999999999999 + 1",
       {{"99999999999999999999999999999", "Number", 0}, {"1", "Number", 32}},
       {nullptr, "1"}},
      {"79228162514264337593543950335.5", {{"79228162514264337593543950335.5", "Number", 0}}, {nullptr}},
      {"1 000 000", {{"1 000 000", "Number", 0}}, {"1000000"}},
      {"1\u00A0000", {{"1\u00A0000", "Number", 0}}, {"1000"}},  // a no-break space
      {"1,5", {{"1,5", "Number", 0}}, {"15"}},
      {"2.50", {{"2.50", "Number", 0}}, {"2.50"}},
      {"5 m 3 ", {{"5", "Number", 0}, {"3", "Number", 4}}, {"5", "3"}},
      {"\u20AC5", {{"5", "Number", 3}}, {"5"}},
      {"x . y", {}, {}},
      {"no digits", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(extractors().number, c.line);
    ASSERT_EQ(found(list), c.found);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Value& value = list.elements[i].value;
      EXPECT_FALSE(attr(value, AttrKey::priority));
      EXPECT_FALSE(attr(value, AttrKey::repr));
      // Element by element, the error mark and a missing expected number must go together.
      EXPECT_EQ(value.has_error(), c.numbers[i] == nullptr);
      if (c.numbers[i] == nullptr) continue;
      ASSERT_TRUE(value.number());
      EXPECT_TRUE(value.number()->identical(dec(c.numbers[i]))) << value.number()->to_string();
    }
  }
}

// Operator and unit words become elements holding their canonical name under the given key. For
// example, divided by is /, times and x are *, and miles is mile. Every operator element here has
// priority 20, even minus and in, which were registered with 10 and none. Units have 10, and in is
// not taken as a unit, so 5 ft 3 in yields only ft.
TEST(PhraseExtractors, OperatorsUnitsAndRepresentationWords) {
  const Extractors& x = extractors();
  struct Case {
    const Extractor& extractor;
    std::string_view line;
    std::vector<Found> found;
    AttrKey key;
    std::vector<std::string> names;  // the op or unit text of each element
    std::optional<std::int64_t> priority;
  };
  const Case cases[] = {
      {x.op, "6 divided by 3", {{"divided by", "Op", 2}}, AttrKey::op, {"/"}, 20},
      {x.op, "2 times 3 minus 1", {{"times", "Op", 2}, {"minus", "Op", 10}}, AttrKey::op, {"*", "-"}, 20},
      {x.op, "10x5", {{"x", "Op", 2}}, AttrKey::op, {"*"}, 20},
      {x.op, "5 km in m", {{"in", "Op", 5}}, AttrKey::op, {"in"}, 20},
      {x.unit, "5 km in miles", {{"km", "Unit", 2}, {"miles", "Unit", 8}}, AttrKey::unit, {"km", "mile"}, 10},
      {x.unit, "5 ft 3 in", {{"ft", "Unit", 2}}, AttrKey::unit, {"ft"}, 10},
      {x.unit, "\u20AC 5 m", {{"m", "Unit", 6}}, AttrKey::unit, {"m"}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(c.extractor, c.line);
    ASSERT_EQ(found(list), c.found);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Value& value = list.elements[i].value;
      ASSERT_TRUE(value.text(c.key));
      EXPECT_EQ(*value.text(c.key), c.names[i]);
      EXPECT_EQ(attr(value, AttrKey::priority), c.priority);
    }
  }
}

// Representation words of any case become Unit-marked elements with repr codes: 0 decimal, 1
// scientific, 2 binary, 3 hex, 4 octal. They carry no priority, and a word that only begins with
// one, such as hexagon, is not matched.
TEST(ReprExtractor, WordsGiveRepresentationCodes) {
  struct Case {
    std::string_view line;
    std::vector<Found> found;
    std::int64_t repr;
  };
  const Case cases[] = {
      {"255 in hex", {{"hex", "Unit", 7}}, 3},
      {"5 in HEX", {{"HEX", "Unit", 5}}, 3},
      {"5 in binary", {{"binary", "Unit", 5}}, 2},
      {"5 in bin", {{"bin", "Unit", 5}}, 2},
      {"5 in octal", {{"octal", "Unit", 5}}, 4},
      {"5 in sci", {{"sci", "Unit", 5}}, 1},
      {"5 in scientific", {{"scientific", "Unit", 5}}, 1},
      {"5 in decimal", {{"decimal", "Unit", 5}}, 0},
      {"5 in dec", {{"dec", "Unit", 5}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(*extractors().repr, c.line);
    ASSERT_EQ(found(list), c.found);
    EXPECT_EQ(attr(list.elements[0].value, AttrKey::repr), c.repr);
    EXPECT_FALSE(attr(list.elements[0].value, AttrKey::priority));
  }
  EXPECT_TRUE(extract(*extractors().repr, "hexagon 5").empty());
}

// Variables are matched by whole word regardless of case, and each element's value is the stored
// value, unit included. Words that merely begin with a variable's name, and prev when it is not
// set, give nothing.
TEST(VarExtractor, FindsTheContextsVariablesByWord) {
  DataContext data;
  data.set_variable("pi", Value().with_number(dec("3.14")));
  data.set_variable("e", Value().with_number(dec("2.72")));
  data.set_variable("sum", Value().with_number(dec("10")).with_unit("m"));
  struct Case {
    std::string_view line;
    std::vector<Found> found;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {"sum + pi", {{"sum", "Var", 0}, {"pi", "Var", 6}}, {"sum", "pi"}},
      // The word ranger cuts 1, e and 5; the combiner later prefers 1e5.
      {"1e5", {{"e", "Var", 1}}, {"e"}},
      {"2 PI", {{"PI", "Var", 2}}, {"pi"}},
      {"summary of pies", {}, {}},
      {"prev", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ElementList list = extract(extractors().var, c.line, data);
    ASSERT_EQ(found(list), c.found);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Value& value = list.elements[i].value;
      Value expected = data.get_variable(c.names[i]);
      EXPECT_EQ(value.debug_string(), expected.debug_string());
    }
  }
}

}  // namespace
}  // namespace sumlet
