// SPDX-License-Identifier: MIT
#include "line/element_list.h"

#include <gtest/gtest.h>

namespace sumlet {
namespace {

constexpr std::string_view kLine = "a 5 b + 12";

// Builds an element over kLine[start, start + len) whose single mark covers exactly that range.
// The integer value lets tests tell elements apart after they are merged, moved or copied.
Element covering(std::size_t start, std::size_t len, AttrKind kind = AttrKind::Number, int number = 1) {
  return Element{Value().with_int(number), AttrText::with_substr_of_kind(Substr{kLine, start, len}, kind)};
}

// Builds a valueless element whose zero-length mark sits at offset 9 while its substring is empty
// at offset 0, so its mark and its range disagree.
Element empty_range(AttrKind kind) { return Element{Value(), AttrText{{AttrRange{9, 0, kind}}, Substr{kLine, 0, 0}}}; }

TEST(Element, WithStrCoversTheWholeLine) {
  Element whole = Element::with_str(kLine);
  EXPECT_EQ(whole.attr_text.substr.start, 0U);
  EXPECT_EQ(whole.attr_text.substr.len, kLine.size());
  EXPECT_TRUE(whole.attr_text.attrs.empty());
  EXPECT_TRUE(whole.value.empty());
  EXPECT_EQ(Element::with_str("").attr_text.substr.len, 0U);
}

TEST(Element, DecimalInSubstrIsMarkedAsNumber) {
  Element e = Element::with_decimal_in_substr(*Decimal::parse("5"), Substr{kLine, 2, 1});
  EXPECT_EQ(e.value.int_value(), 5);
  ASSERT_EQ(e.attr_text.attrs.size(), 1U);
  EXPECT_EQ(e.attr_text.attrs[0], (AttrRange{2, 1, AttrKind::Number}));
}

TEST(AttrText, DebugTextQuotesUnmarkedAndMarkedPieces) {
  EXPECT_EQ(Element::with_str("a 5 b").attr_text.debug_string(), "AttrText \"a 5 b\"");
  AttrText text{{AttrRange{2, 1, AttrKind::Number}}, Substr::whole("a 5 b")};
  EXPECT_EQ(text.debug_string(), "AttrText \"a \"; \"5\"[Number]; \" b\"");
  AttrText ops{{AttrRange{0, 1, AttrKind::Op}, AttrRange{1, 1, AttrKind::Var}}, Substr::whole("+e")};
  EXPECT_EQ(ops.debug_string(), "AttrText \"+\"[Op]; \"e\"[Var]");
}

// append_markup adds the given marks after the existing ones with no sorting and no removal of
// duplicates, so the Var mark at 0 ends up twice.
TEST(AttrText, AppendMarkupKeepsOrderAndDuplicates) {
  AttrText text = AttrText::with_substr_of_kind(Substr{kLine, 0, 1}, AttrKind::Var);
  AttrText::append_markup(text, {AttrRange{4, 1, AttrKind::Unit}, AttrRange{0, 1, AttrKind::Var}});
  EXPECT_EQ(text.attrs, (AttrMarks{{0, 1, AttrKind::Var}, {4, 1, AttrKind::Unit}, {0, 1, AttrKind::Var}}));
}

// The result spans from the first element's start to the second element's end (0 to 6), so it
// includes the uncovered bytes 1 to 3 between them. It gathers both elements' marks in list order.
TEST(ElementList, AttrTextInRangeUnitesRangesAndMarks) {
  ElementList list{{covering(0, 1, AttrKind::Var), covering(4, 2, AttrKind::Unit)}};
  auto text = list.attr_text_in_range(0, 2);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr.start, 0U);
  EXPECT_EQ(text->substr.len, 6U);
  EXPECT_EQ(text->attrs, (AttrMarks{{0, 1, AttrKind::Var}, {4, 2, AttrKind::Unit}}));
}

// The empty element's range plays no part in the span, which starts at 3 with the second element.
// Its zero-length mark is still one of the two marks returned.
TEST(ElementList, AttrTextInRangeSkipsEmptyRangesButKeepsTheirMarks) {
  ElementList list{{empty_range(AttrKind::Op), covering(3, 2)}};
  auto text = list.attr_text_in_range(0, 2);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr.start, 3U);
  EXPECT_EQ(text->substr.len, 2U);
  EXPECT_EQ(text->attrs.size(), 2U);
}

// An end past the list is clipped to its size, so (1, 9) gives the second element's range. A start
// at or past the size, including any start on an empty list, gives no text.
TEST(ElementList, AttrTextInRangeBeyondTheList) {
  ElementList list{{covering(0, 1), covering(2, 1)}};
  EXPECT_EQ(list.attr_text_in_range(1, 9)->substr.start, 2U);
  EXPECT_EQ(list.attr_text_in_range(1, 9)->substr.len, 1U);
  EXPECT_FALSE(list.attr_text_in_range(2, 3));
  EXPECT_FALSE(ElementList{}.attr_text_in_range(0, 1));
}

// Elements 1 and 2 become one element with the new value, spanning 2 to 5 and keeping both their
// marks, so the list shrinks from 4 to 3. Afterwards a start of 3 equals the size and throws
// std::out_of_range.
TEST(ElementList, ReplaceWithValueMergesTheRun) {
  ElementList list{{covering(0, 1, AttrKind::Var, 1), covering(2, 1, AttrKind::Number, 2),
                    covering(4, 1, AttrKind::Var, 3), covering(6, 1, AttrKind::Op, 4)}};
  list.replace_elements_with_value(1, 3, Value().with_int(42));
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(list.elements[0].value.int_value(), 1);
  EXPECT_EQ(list.elements[1].value.int_value(), 42);
  EXPECT_EQ(list.elements[1].attr_text.substr.start, 2U);
  EXPECT_EQ(list.elements[1].attr_text.substr.len, 3U);
  EXPECT_EQ(list.elements[1].attr_text.attrs, (AttrMarks{{2, 1, AttrKind::Number}, {4, 1, AttrKind::Var}}));
  EXPECT_EQ(list.elements[2].value.int_value(), 4);
  EXPECT_THROW(list.replace_elements_with_value(3, 4, Value()), std::out_of_range);
}

// An end past the list is clipped, so (1, 9) replaces only element 1. An end at or below the start
// inserts a new element at the start instead, so two such calls grow the list from 2 to 4 and push
// the earlier 5 to index 3.
TEST(ElementList, ReplaceWithValueClipsTheRunOrInsertsForAnEmptyOne) {
  ElementList list{{covering(0, 1, AttrKind::Number, 1), covering(2, 1, AttrKind::Number, 2)}};
  list.replace_elements_with_value(1, 9, Value().with_int(5));
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list.elements[1].value.int_value(), 5);
  for (std::size_t end : {1U, 0U}) {
    list.replace_elements_with_value(1, end, Value().with_int(6));
    EXPECT_EQ(list.elements[1].value.int_value(), 6);
  }
  ASSERT_EQ(list.size(), 4U);
  EXPECT_EQ(list.elements[3].value.int_value(), 5);
}

// Replacing [0, 2) with an empty list deletes two elements. Replacing the empty run [1, 1) with
// one element inserts it at index 1, which is here the end.
TEST(ElementList, ReplaceElementsDeletesOrInserts) {
  ElementList list{
      {covering(0, 1, AttrKind::Number, 1), covering(2, 1, AttrKind::Number, 2), covering(4, 1, AttrKind::Number, 3)}};
  list.replace_elements(0, 2, ElementList{});
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list.elements[0].value.int_value(), 3);
  list.replace_elements(1, 1, ElementList{{covering(6, 1, AttrKind::Number, 7)}});
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list.elements[1].value.int_value(), 7);
}

// element_list_in copies [start, end). An empty run, or a start past the end, yields an empty list
// rather than throwing.
TEST(ElementList, ElementListInCopiesTheRun) {
  ElementList list{
      {covering(0, 1, AttrKind::Number, 1), covering(2, 1, AttrKind::Number, 2), covering(4, 1, AttrKind::Number, 3)}};
  ElementList part = list.element_list_in(1, 3);
  ASSERT_EQ(part.size(), 2U);
  EXPECT_EQ(part.elements[0].value.int_value(), 2);
  EXPECT_TRUE(list.element_list_in(2, 2).empty());
  EXPECT_TRUE(list.element_list_in(3, 1).empty());
}

// Starts and lengths count bytes. The euro sign takes three, so the two elements span 0 to 5, not
// 3 characters.
TEST(ElementList, PositionsAreBytes) {
  constexpr std::string_view line = "5 \xE2\x82\xAC";  // 5, a space and the euro sign
  ElementList list{{Element::with_substr(Substr{line, 0, 1}), Element::with_substr(Substr{line, 2, 3})}};
  EXPECT_EQ(list.attr_text_in_range(0, 2)->substr.len, 5U);
  EXPECT_EQ(list.elements[1].attr_text.substr.str(), "\xE2\x82\xAC");
}

TEST(ElementList, DebugText) {
  ElementList list{{Element::with_decimal_in_substr(*Decimal::parse("5"), Substr{"5", 0, 1})}};
  EXPECT_EQ(list.debug_string(),
            "ElementList { elements: [Element { value: Value { number: 5 }, attr_text: AttrText \"5\"[Number] }] }");
  EXPECT_EQ(ElementList{}.debug_string(), "ElementList { elements: [] }");
}

}  // namespace
}  // namespace sumlet
