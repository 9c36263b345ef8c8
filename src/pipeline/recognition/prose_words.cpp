// SPDX-License-Identifier: MIT
#include "pipeline/recognition/prose_words.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "registries/op_keys.h"

namespace sumlet {

namespace {

enum class Role : std::uint8_t { Operand, WordNumber, Unit, WordOp, PrefixOp, PostfixOp, Fixed };

bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

Role role_of(const Element& element) {
  const Value& value = element.value;
  if (const std::string* op = value.text(AttrKey::op)) {
    if (*op == op_key::kWhatPercentOf) return Role::PrefixOp;
    if (*op == op_key::kOfWhat || *op == op_key::kOffWhat || *op == op_key::kOnWhat) return Role::PostfixOp;
    // "@" is as much a word as "at": it ties a count to a price or is text.
    if (*op == op_key::kAtPrice) return Role::WordOp;
    // Signs, brackets and other symbols are never prose.
    return has_letter(element.attr_text.substr.str()) ? Role::WordOp : Role::Fixed;
  }
  if (value.name(AttrKey::unit) != nullptr && !value.number() && !value.has_key_in(kFirstDateKey, kLastDateKey)) {
    return Role::Unit;
  }
  return Role::Operand;
}

bool holds_number(const Value& value) { return value.number() || value.has_key_in(kFirstDateKey, kLastDateKey); }

// A scale counts its unit as a number does: "28M seconds".
bool counts(const Value& value) { return holds_number(value) || value.get(AttrKey::scale) != nullptr; }

// What a conversion turns a value into: a unit, a time zone, a representation.
bool is_target(const Value& value, Role role) {
  return role == Role::Unit || value.get(AttrKey::zone) != nullptr || value.get(AttrKey::repr) != nullptr;
}

bool only_spaces(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool equals_folded(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The unit's name, a currency's code, written in lower case: "eur", "lvl".
bool is_lower_case_code(std::string_view text, const Element& token) {
  const std::string& code = *token.value.text(AttrKey::unit);
  return text != code && equals_folded(code, text);
}

bool is_one_of(std::string_view text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [text](const std::string& word) { return equals_folded(text, word); });
}

// Sized for a common line's tokens, so that deciding allocates nothing.
template <typename T>
using TokenVector = boost::container::small_vector<T, 16>;

// The tokens still standing, linked to their neighbours in line order.
struct Standing {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  TokenVector<std::size_t> prev;
  TokenVector<std::size_t> next;
  TokenVector<bool> dropped;
};

}  // namespace

ProseWords::ProseWords(std::vector<std::string> unit_words, std::vector<std::string> ordinal_endings,
                       std::shared_ptr<const UnitManager> units, std::vector<std::string> number_words)
    : unit_words_(std::move(unit_words)),
      ordinal_endings_(std::move(ordinal_endings)),
      units_(std::move(units)),
      number_words_(std::move(number_words)) {}

bool ProseWords::is_number_word(const Element& token) const {
  const std::string_view text = token.attr_text.substr.str();
  // Figures, the common case, are passed over at their first character.
  if (text.empty() || !has_letter(text.substr(0, 1))) return false;
  if (!token.value.number() || token.value.name(AttrKey::unit) != nullptr) return false;
  return is_one_of(text.substr(0, text.find_first_of(" -\t")), number_words_);
}

bool ProseWords::is_ordinal_ending(const Element& token) const {
  return token.attr_text.substr.len == 2 && is_one_of(token.attr_text.substr.str(), ordinal_endings_);
}

bool ProseWords::evaluate(ElementList& list, const EvalContext&) const {
  const std::vector<Element>& tokens = list.elements;
  const std::size_t n = tokens.size();
  // Most lines hold no unit or word operator: nothing to decide.
  TokenVector<Role> roles;
  TokenVector<bool> currency;
  roles.reserve(n);
  currency.reserve(n);
  bool any_subject = false;
  bool any_currency = false;
  bool any_at_price = false;
  // An operator sign makes the line a calculation, whatever words it holds.
  bool any_sign = false;
  for (const Element& token : tokens) {
    roles.push_back(role_of(token));
    if (roles.back() == Role::Operand && is_number_word(token)) roles.back() = Role::WordNumber;
    currency.push_back(roles.back() == Role::Unit && units_->is_currency(*token.value.name(AttrKey::unit)));
    any_currency = any_currency || currency.back();
    const std::string* op = token.value.text(AttrKey::op);
    any_at_price = any_at_price || (op != nullptr && *op == op_key::kAtPrice);
    if (roles.back() == Role::Fixed) {
      any_sign = any_sign || (*op != op_key::kOpenGroup && *op != op_key::kCloseGroup);
    }
    any_subject =
        any_subject || (roles.back() != Role::Operand && roles.back() != Role::Fixed) || is_ordinal_ending(token);
  }
  const bool may_have_label = n >= 3 && roles[0] == Role::Operand;
  if (!any_subject && !may_have_label) return false;

  // Empty tokens stand between nothing: they are left out of the links.
  Standing standing{TokenVector<std::size_t>(n, Standing::kNone), TokenVector<std::size_t>(n, Standing::kNone),
                    TokenVector<bool>(n, false)};
  std::size_t last = Standing::kNone;
  for (std::size_t i = 0; i < n; ++i) {
    if (tokens[i].attr_text.substr.len == 0) continue;
    standing.prev[i] = last;
    if (last != Standing::kNone) standing.next[last] = i;
    last = i;
  }
  const std::string_view line = n == 0 ? std::string_view() : tokens.front().attr_text.substr.text;
  auto touches = [&](std::size_t left, std::size_t right) {
    if (left == Standing::kNone || right == Standing::kNone) return false;
    const std::size_t from = tokens[left].attr_text.substr.end();
    const std::size_t to = tokens[right].attr_text.substr.start;
    return from <= to && only_spaces(line.substr(from, to - from));
  };
  auto glued = [&](std::size_t left, std::size_t right) {
    return tokens[left].attr_text.substr.end() == tokens[right].attr_text.substr.start;
  };
  // Tokens holding a number in figures are never dropped while deciding: one look at the first will do.
  std::size_t first_number = 0;
  while (first_number < n && (!holds_number(tokens[first_number].value) || roles[first_number] == Role::WordNumber)) {
    ++first_number;
  }
  auto value_before = [&](std::size_t i) { return first_number < i; };
  auto ends_line = [&](std::size_t i) { return only_spaces(line.substr(tokens[i].attr_text.substr.end())); };
  auto is_currency = [&](std::size_t i) { return i != Standing::kNone && currency[i]; };
  auto is_amount = [&](std::size_t i) { return i != Standing::kNone && tokens[i].value.number().has_value(); };
  // A currency and its amount, either way round: "$92", "92 EUR"; a currency
  // between two amounts is the later one's ("for 4 $86.40").
  auto begins_price = [&](std::size_t i) {
    const std::size_t next = i == Standing::kNone ? Standing::kNone : standing.next[i];
    if (!touches(i, next)) return false;
    if (is_currency(i)) return is_amount(next);
    const std::size_t after = standing.next[next];
    return is_amount(i) && is_currency(next) && !(touches(next, after) && is_amount(after));
  };
  // "at", "@", "x" or "times" between a count or a quantity, its noun if any,
  // and a price: "4 nights at €92", "2.5 kg at $4/kg", "3 coffees x $4.50".
  auto ties_count_to_price = [&](std::size_t i) {
    if (!any_currency) return false;
    const std::string& op = *tokens[i].value.text(AttrKey::op);
    if (op != op_key::kAtPrice && op != op_key::kMultiply) return false;
    const std::size_t left = standing.prev[i];
    const std::size_t right = standing.next[i];
    return (is_amount(left) || (left != Standing::kNone && roles[left] == Role::Unit && !currency[left])) &&
           touches(i, right) && begins_price(right);
  };
  // Whether the price beginning at i is one of a unit ("$4/kg", "$3 per lb").
  auto is_rate = [&](std::size_t i) {
    const std::size_t end = standing.next[standing.next[i]];
    if (end == Standing::kNone || !touches(standing.prev[end], end)) return false;
    const std::string* op = tokens[end].value.text(AttrKey::op);
    return op != nullptr && (*op == op_key::kDivide || *op == op_key::kPer);
  };
  auto ends_price = [&](std::size_t i) {
    const std::size_t before = i == Standing::kNone ? Standing::kNone : standing.prev[i];
    return touches(before, i) && ((is_currency(before) && is_amount(i)) || (is_amount(before) && is_currency(i)));
  };
  auto belongs = [&](std::size_t i) {
    const std::size_t left = standing.prev[i];
    const std::size_t right = standing.next[i];
    if (roles[i] != Role::WordOp && left != Standing::kNone && glued(left, i) && tokens[left].value.number() &&
        is_ordinal_ending(tokens[i])) {
      return false;
    }
    switch (roles[i]) {
      case Role::Unit: {
        // After a number or into a conversion, or before a number: "5 kg",
        // "in kg", "$ 5". An everyday word only after a number or an operator,
        // and where no other word follows: "10 min", "10 min + 5", not "at 5",
        // "3 at school" or "5 km a day". A currency's code in lower case is
        // such a word ("lvl 30", "try 5 times"), written in capitals it is not.
        const std::string_view text = tokens[i].attr_text.substr.str();
        const bool everyday = is_one_of(text, unit_words_) || (currency[i] && is_lower_case_code(text, tokens[i]));
        if (everyday) {
          return touches(left, i) &&
                 (counts(tokens[left].value) || roles[left] == Role::WordOp || roles[left] == Role::Fixed) &&
                 (touches(i, right) || (right == Standing::kNone && ends_line(i)));
        }
        return touches(left, i) || (touches(i, right) && holds_number(tokens[right].value));
      }
      case Role::WordOp:
        // A count, its noun if any, then the price: "4 nights at €92", "3 coffees x $4.50".
        if (ties_count_to_price(i)) return true;
        if (any_at_price && *tokens[i].value.text(AttrKey::op) == op_key::kAtPrice) return false;
        // A function takes its argument without one: "square root of 16".
        if (touches(i, right) && touches(left, i)) return tokens[left].value.get(AttrKey::func) == nullptr;
        // A conversion applies to the value before it, words between or not:
        // "what time is it in Tokyo".
        return touches(i, right) && *tokens[i].value.text(AttrKey::op) == op_key::kConvert &&
               is_target(tokens[right].value, roles[right]) && value_before(i);
      case Role::WordNumber: {
        auto calculates = [&](std::size_t j) {
          return (roles[j] != Role::Operand && roles[j] != Role::WordNumber) ||
                 tokens[j].value.get(AttrKey::scale) != nullptr || tokens[j].value.get(AttrKey::func) != nullptr;
        };
        return any_sign || (touches(left, i) && calculates(left)) || (touches(i, right) && calculates(right));
      }
      case Role::PrefixOp:
        return touches(i, right);
      case Role::PostfixOp:
        return touches(left, i);
      case Role::Fixed: {
        // A hyphen between a number and a word: "6-pack", "2-bedroom".
        const std::size_t end = tokens[i].attr_text.substr.end();
        if (*tokens[i].value.text(AttrKey::op) == op_key::kSubtract && left != Standing::kNone && glued(left, i) &&
            is_amount(left) && end < line.size() && has_letter(line.substr(end, 1)) && !touches(i, right)) {
          return false;
        }
        // What a price is for: "€92/night" is €92 a night, whatever a night is.
        return !(any_currency && *tokens[i].value.text(AttrKey::op) == op_key::kDivide && end < line.size() &&
                 has_letter(line.substr(end, 1)) && !touches(i, right) && touches(left, i) && ends_price(left));
      }
      default:
        return true;
    }
  };

  // Dropping a token can leave its neighbours standing apart: they are looked at again.
  TokenVector<std::size_t> pending;
  for (std::size_t i = n; i > 0; --i) {
    if (tokens[i - 1].attr_text.substr.len != 0) pending.push_back(i - 1);
  }
  bool changed = false;
  while (!pending.empty()) {
    const std::size_t i = pending.back();
    pending.pop_back();
    if (standing.dropped[i] || belongs(i)) continue;
    standing.dropped[i] = true;
    changed = true;
    const std::size_t left = standing.prev[i];
    const std::size_t right = standing.next[i];
    if (left != Standing::kNone) {
      standing.next[left] = right;
      pending.push_back(left);
    }
    if (right != Standing::kNone) {
      standing.prev[right] = left;
      pending.push_back(right);
    }
  }

  // A leading count, a noun, then a calculation: "2 coffees 3.50 * 2".
  std::size_t first = 0;
  while (first < n && (standing.dropped[first] || tokens[first].attr_text.substr.len == 0)) ++first;
  if (first < n && roles[first] == Role::Operand && tokens[first].value.number()) {
    const std::size_t second = standing.next[first];
    if (second != Standing::kNone && roles[second] == Role::Operand && tokens[second].value.number() &&
        has_letter(line.substr(tokens[first].attr_text.substr.end(),
                               tokens[second].attr_text.substr.start - tokens[first].attr_text.substr.end()))) {
      bool calculation_follows = false;
      for (std::size_t i = standing.next[second]; i != Standing::kNone && !calculation_follows; i = standing.next[i]) {
        calculation_follows = roles[i] == Role::WordOp || roles[i] == Role::Fixed;
      }
      if (calculation_follows) {
        standing.dropped[first] = true;
        changed = true;
      }
    }
  }

  // A price that nothing ties to the counts, quantities and dates beside it is
  // the line's value, and they are the label's: "Coffee beans 1 kg $18.90",
  // "256 GB tablet $649", "$18.90 for 1 kg". Operators tie, brackets alone do
  // not ("Flight (2 tickets) $640"), and a percentage is a share of the price,
  // never its label ("15% discount on $120"); nor is a function of it ("half of $80") or
  // its rounding ("$1,270 rounded to nearest hundred").
  auto ties = [&](std::size_t i) {
    const std::string* unit = tokens[i].value.text(AttrKey::unit);
    const std::string* op = tokens[i].value.text(AttrKey::op);
    if (op != nullptr) return *op != op_key::kOpenGroup && *op != op_key::kCloseGroup;
    if (tokens[i].value.get(AttrKey::func) != nullptr || tokens[i].value.get(AttrKey::rounding) != nullptr) return true;
    return unit != nullptr && *unit == op_key::kPercentUnit;
  };
  auto drop_from = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < n && i != to; i = standing.next[i]) {
      changed = changed || !standing.dropped[i];
      standing.dropped[i] = true;
    }
  };
  std::size_t price = Standing::kNone;
  for (std::size_t i = any_currency ? first : n; i < n && price == Standing::kNone; i = standing.next[i]) {
    if (standing.dropped[i]) continue;
    if (begins_price(i)) {
      price = i;
    } else if (ties(i)) {
      break;
    }
  }
  if (price != Standing::kNone) {
    drop_from(first, price);
    // The price's own tokens: its currency, its amount and a scale word on it ("$1.5M").
    std::size_t after = standing.next[standing.next[price]];
    while (after < n && tokens[after].value.get(AttrKey::scale) != nullptr && touches(standing.prev[after], after)) {
      after = standing.next[after];
    }
    bool tied_after = false;
    for (std::size_t i = after; i < n && !tied_after; i = standing.next[i]) tied_after = ties(i);
    if (!tied_after) drop_from(after, Standing::kNone);
  }
  // Where a word ties a count to a price, it multiplies; the count's unit is
  // the noun of a plain price ("12 gallons at $3.89" is $46.68) and counts only
  // against a price of a unit ("2.5 kg at $4/kg").
  for (std::size_t i = 0; i < n && any_currency; ++i) {
    if (standing.dropped[i] || roles[i] != Role::WordOp || !ties_count_to_price(i)) continue;
    const std::size_t left = standing.prev[i];
    if (roles[left] == Role::Unit && !is_rate(standing.next[i])) {
      standing.dropped[left] = true;
      changed = true;
    }
    if (*tokens[i].value.text(AttrKey::op) == op_key::kAtPrice) {
      list.elements[i].value.set(AttrKey::op, InternedText(op_key::kMultiply));
      changed = true;
    }
  }

  if (!changed) return false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (standing.dropped[i]) continue;
    if (kept != i) list.elements[kept] = std::move(list.elements[i]);
    ++kept;
  }
  list.elements.erase(list.elements.begin() + static_cast<std::ptrdiff_t>(kept), list.elements.end());
  return true;
}

}  // namespace sumlet
