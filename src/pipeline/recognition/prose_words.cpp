// SPDX-License-Identifier: MIT
#include "pipeline/recognition/prose_words.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "registries/op_keys.h"

namespace sumlet {

namespace {

enum class Role : std::uint8_t { Operand, Unit, WordOp, PrefixOp, PostfixOp, Fixed };

bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

Role role_of(const Element& element) {
  const Value& value = element.value;
  if (const std::string* op = value.text(AttrKey::op)) {
    if (*op == op_key::kWhatPercentOf) return Role::PrefixOp;
    if (*op == op_key::kOfWhat || *op == op_key::kOffWhat || *op == op_key::kOnWhat) return Role::PostfixOp;
    // Signs, brackets and other symbols are never prose.
    return has_letter(element.attr_text.substr.str()) ? Role::WordOp : Role::Fixed;
  }
  if (value.name(AttrKey::unit) != nullptr && !value.number() && !value.has_key_in(kFirstDateKey, kLastDateKey)) {
    return Role::Unit;
  }
  return Role::Operand;
}

bool holds_number(const Value& value) { return value.number() || value.has_key_in(kFirstDateKey, kLastDateKey); }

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

ProseWords::ProseWords(std::vector<std::string> unit_words, std::vector<std::string> ordinal_endings)
    : unit_words_(std::move(unit_words)), ordinal_endings_(std::move(ordinal_endings)) {}

bool ProseWords::is_ordinal_ending(const Element& token) const {
  return token.attr_text.substr.len == 2 && is_one_of(token.attr_text.substr.str(), ordinal_endings_);
}

bool ProseWords::evaluate(ElementList& list, const EvalContext&) const {
  const std::vector<Element>& tokens = list.elements;
  const std::size_t n = tokens.size();
  // Most lines hold no unit or word operator: nothing to decide.
  TokenVector<Role> roles;
  roles.reserve(n);
  bool any_subject = false;
  for (const Element& token : tokens) {
    roles.push_back(role_of(token));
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
  // Tokens holding a number are never dropped while deciding: one look at the first will do.
  std::size_t first_number = 0;
  while (first_number < n && !holds_number(tokens[first_number].value)) ++first_number;
  auto value_before = [&](std::size_t i) { return first_number < i; };
  auto ends_line = [&](std::size_t i) { return only_spaces(line.substr(tokens[i].attr_text.substr.end())); };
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
        // and where no other
        // word follows: "10 min", "10 min + 5", not "at 5", "3 at school" or
        // "5 km a day".
        const std::string_view text = tokens[i].attr_text.substr.str();
        const bool everyday = is_one_of(text, unit_words_);
        if (everyday) {
          return touches(left, i) &&
                 (holds_number(tokens[left].value) || roles[left] == Role::WordOp || roles[left] == Role::Fixed) &&
                 (touches(i, right) || (right == Standing::kNone && ends_line(i)));
        }
        return touches(left, i) || (touches(i, right) && holds_number(tokens[right].value));
      }
      case Role::WordOp:
        // A function takes its argument without one: "square root of 16".
        if (touches(i, right) && touches(left, i)) return tokens[left].value.get(AttrKey::func) == nullptr;
        // A conversion applies to the value before it, words between or not:
        // "what time is it in Tokyo".
        return touches(i, right) && *tokens[i].value.text(AttrKey::op) == op_key::kConvert &&
               is_target(tokens[right].value, roles[right]) && value_before(i);
      case Role::PrefixOp:
        return touches(i, right);
      case Role::PostfixOp:
        return touches(left, i);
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
