// SPDX-License-Identifier: MIT
#include "pipeline/recognition/unit_question.h"

#include <algorithm>
#include <array>
#include <span>

#include "registries/op_keys.h"
#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// A unit without a number, such as "cups", but not "3 cups".
bool is_bare_unit(const Value& value) { return value.name(AttrKey::unit) != nullptr && !value.number(); }

bool is_bare_number(const Value& value) { return value.number() && value.name(AttrKey::unit) == nullptr; }

bool is_convert(const Value& value) {
  const std::string* op = value.text(AttrKey::op);
  return op != nullptr && *op == op_key::kConvert;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only the text is lower-cased, so "How many" matches the lower-case lists.
bool is_one_of(std::string_view text, const std::vector<std::string>& words) {
  const std::string lower = to_lower(text);
  return std::find(words.begin(), words.end(), lower) != words.end();
}

}  // namespace

UnitQuestion::UnitQuestion(Words words) : words_(std::move(words)) {}

bool UnitQuestion::only_opening(std::string_view text) const {
  text = trimmed(text);
  return text.empty() || is_one_of(text, words_.openings);
}

bool UnitQuestion::evaluate(ElementList& list, const EvalContext&) const {
  // The tokens that stand for text: empty ones stand between nothing. A
  // question is three to five of them, and starts with a unit.
  constexpr std::size_t kMostTokens = 5;
  // Indices of the first five non-empty tokens. A sixth token, or a first token that is not a bare
  // unit, fails at once.
  std::array<std::size_t, kMostTokens> slots{};
  std::size_t count_of_tokens = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.elements[i].attr_text.substr.len == 0) continue;
    if (count_of_tokens == kMostTokens || (count_of_tokens == 0 && !is_bare_unit(list.elements[i].value))) return false;
    slots[count_of_tokens++] = i;
  }
  if (count_of_tokens < 3) return false;
  const std::span<const std::size_t> at(slots.data(), count_of_tokens);
  auto value = [&](std::size_t k) -> const Value& { return list.elements[at[k]].value; };
  auto word = [&](std::size_t k) { return list.elements[at[k]].attr_text.substr.str(); };

  std::size_t k = 0;
  if (!is_bare_unit(value(k))) return false;
  const InternedText asked = *value(k).name(AttrKey::unit);
  ++k;
  // An optional verb, as in "ounces are in a pound".
  if (k < at.size() && is_one_of(word(k), words_.verbs)) ++k;
  if (k >= at.size() || !is_convert(value(k))) return false;
  ++k;
  const Substr& first = list.elements[at.front()].attr_text.substr;
  const Substr& last = list.elements[at.back()].attr_text.substr;
  const std::string_view line = first.text;
  // The count of the other unit: a number, or an article, read as a token or not.
  Decimal count = Decimal::from_i64(1);
  // A count is taken only from a bare number standing directly before the final unit ("3 days").
  // Otherwise the raw text between the convert token and the final unit must be an article,
  // whether or not the article was read as a token.
  if (k + 2 == at.size() && is_bare_number(value(k))) {
    count = *value(k).number();
  } else {
    const std::size_t from = list.elements[at[k - 1]].attr_text.substr.end();
    if (!is_one_of(trimmed(line.substr(from, last.start - from)), words_.articles)) return false;
  }
  k = at.size() - 1;
  // The last token names the unit of the quantity given.
  if (!is_bare_unit(value(k))) return false;

  // Before the first token there may be nothing or an opening; after the last, nothing or "?".
  if (!only_opening(line.substr(0, first.start))) return false;
  const std::string_view after = trimmed(line.substr(last.end()));
  if (!after.empty() && after != "?") return false;

  // "cups in a gallon" gives 1 gallon with cups pending, and "seconds are in 3 days" gives 3 days
  // with seconds pending.
  Value quantity = Value().with_number(count).with_unit(*value(k).name(AttrKey::unit));
  quantity.set(AttrKey::pending_unit, asked);
  // The tokens from first to last, with the text between them, become one element.
  list.replace_elements_with_value(at.front(), at.back() + 1, std::move(quantity));
  return true;
}

}  // namespace sumlet
