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
    if (*op == op_key::kWhatPercentOf || *op == op_key::kPercentChangeFrom || *op == op_key::kPercentDecreaseFrom ||
        *op == op_key::kLogBaseOf || *op == op_key::kRemainderOf) {
      return Role::PrefixOp;
    }
    if (*op == op_key::kOfWhat || *op == op_key::kOffWhat || *op == op_key::kOnWhat ||
        *op == op_key::kIsWhatPercentChange || *op == op_key::kToWhatPower) {
      return Role::PostfixOp;
    }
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

bool is_change_question(const Element& token) {
  const std::string* op = token.value.text(AttrKey::op);
  return op != nullptr && (*op == op_key::kPercentChangeFrom || *op == op_key::kPercentDecreaseFrom);
}

// "%", "percent" or "percentage" standing alone, not after a number.
bool is_percent_sign(const Element& token) {
  const std::string* unit = token.value.text(AttrKey::unit);
  return unit != nullptr && *unit == op_key::kPercentUnit && !token.value.number();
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

// One line's tokens as ProseWords reads them: what each is, which still
// stand, and the steps that drop those that are a note's words.
class ProseWords::Reading {
 public:
  Reading(const ProseWords& words, const ElementVector& tokens);

  // Whether anything on the line may be prose: a unit, a word, a label.
  bool worth_reading() const { return any_subject_ || (n_ >= 3 && roles_[0] == Role::Operand); }
  // The steps, in order; each says whether it dropped or changed a token.
  bool drop_what_does_not_belong();
  bool drop_leading_count();
  bool drop_labels_of_price();
  bool tie_counts_to_prices(ElementList& list);
  void remove_dropped(ElementList& list) const;

 private:
  static constexpr std::size_t kNone = Standing::kNone;

  bool touches(std::size_t left, std::size_t right) const {
    if (left == kNone || right == kNone) return false;
    const std::size_t from = tokens_[left].attr_text.substr.end();
    const std::size_t to = tokens_[right].attr_text.substr.start;
    return from <= to && only_spaces(line_.substr(from, to - from));
  }
  bool glued(std::size_t left, std::size_t right) const {
    return tokens_[left].attr_text.substr.end() == tokens_[right].attr_text.substr.start;
  }
  bool value_before(std::size_t i) const { return first_number_ < i; }
  bool ends_line(std::size_t i) const { return only_spaces(line_.substr(tokens_[i].attr_text.substr.end())); }
  // Within parentheses, an argument ends at a comma with a space after it, or a semicolon: "max(30 min, 1 h)".
  bool ends_argument(std::size_t i) const {
    const std::size_t end = tokens_[i].attr_text.substr.end();
    std::string_view before = line_.substr(0, end);
    if (std::count(before.begin(), before.end(), '(') <= std::count(before.begin(), before.end(), ')')) return false;
    std::string_view after = line_.substr(end);
    after.remove_prefix(std::min(after.find_first_not_of(" \t"), after.size()));
    return after.starts_with(';') || after.starts_with(", ") || after.starts_with(",\t");
  }
  bool is_currency(std::size_t i) const { return i != kNone && currency_[i]; }
  bool is_amount(std::size_t i) const { return i != kNone && tokens_[i].value.number().has_value(); }
  bool begins_price(std::size_t i) const;
  bool ties_count_to_price(std::size_t i) const;
  bool is_rate(std::size_t i) const;
  bool ends_price(std::size_t i) const;
  bool belongs(std::size_t i) const;
  bool unit_belongs(std::size_t i) const;
  bool word_op_belongs(std::size_t i) const;
  bool sign_belongs(std::size_t i) const;
  bool ties(std::size_t i) const;
  bool drop_from(std::size_t from, std::size_t to);

  const ProseWords& words_;
  const ElementVector& tokens_;
  const std::size_t n_;
  TokenVector<Role> roles_;
  TokenVector<bool> currency_;
  bool any_subject_ = false;
  bool any_currency_ = false;
  bool any_at_price_ = false;
  // An operator sign makes the line a calculation, whatever words it holds.
  bool any_sign_ = false;
  // Empty tokens stand between nothing: they are left out of the links.
  Standing standing_;
  std::string_view line_;
  // Tokens holding a number in figures are never dropped while deciding: one look at the first will do.
  std::size_t first_number_ = 0;
  std::size_t first_ = 0;  // the first token standing after the words are dropped
};

ProseWords::Reading::Reading(const ProseWords& words, const ElementVector& tokens)
    : words_(words), tokens_(tokens), n_(tokens.size()) {
  roles_.reserve(n_);
  currency_.reserve(n_);
  for (const Element& token : tokens_) {
    roles_.push_back(role_of(token));
    if (roles_.back() == Role::Operand && words_.is_number_word(token)) roles_.back() = Role::WordNumber;
    currency_.push_back(roles_.back() == Role::Unit && words_.units_->is_currency(*token.value.name(AttrKey::unit)));
    any_currency_ = any_currency_ || currency_.back();
    const std::string* op = token.value.text(AttrKey::op);
    any_at_price_ = any_at_price_ || (op != nullptr && *op == op_key::kAtPrice);
    if (roles_.back() == Role::Fixed) {
      any_sign_ = any_sign_ || (*op != op_key::kOpenGroup && *op != op_key::kCloseGroup);
    }
    any_subject_ = any_subject_ || (roles_.back() != Role::Operand && roles_.back() != Role::Fixed) ||
                   words_.is_ordinal_ending(token);
  }
  if (!worth_reading()) return;
  standing_.prev.assign(n_, kNone);
  standing_.next.assign(n_, kNone);
  standing_.dropped.assign(n_, false);
  std::size_t last = kNone;
  for (std::size_t i = 0; i < n_; ++i) {
    if (tokens_[i].attr_text.substr.len == 0) continue;
    standing_.prev[i] = last;
    if (last != kNone) standing_.next[last] = i;
    last = i;
  }
  line_ = n_ == 0 ? std::string_view() : tokens_.front().attr_text.substr.text;
  while (first_number_ < n_ &&
         (!holds_number(tokens_[first_number_].value) || roles_[first_number_] == Role::WordNumber)) {
    ++first_number_;
  }
}

// A currency and its amount, either way round: "$92", "92 EUR"; a currency
// between two amounts is the later one's ("for 4 $86.40").
bool ProseWords::Reading::begins_price(std::size_t i) const {
  const std::size_t next = i == kNone ? kNone : standing_.next[i];
  if (!touches(i, next)) return false;
  if (is_currency(i)) return is_amount(next);
  const std::size_t after = standing_.next[next];
  return is_amount(i) && is_currency(next) && !(touches(next, after) && is_amount(after));
}

// "at", "@", "x" or "times" between a count or a quantity, its noun if any,
// and a price: "4 nights at €92", "2.5 kg at $4/kg", "3 coffees x $4.50".
bool ProseWords::Reading::ties_count_to_price(std::size_t i) const {
  if (!any_currency_) return false;
  const std::string& op = *tokens_[i].value.text(AttrKey::op);
  if (op != op_key::kAtPrice && op != op_key::kMultiply) return false;
  const std::size_t left = standing_.prev[i];
  const std::size_t right = standing_.next[i];
  return (is_amount(left) || (left != kNone && roles_[left] == Role::Unit && !currency_[left])) && touches(i, right) &&
         begins_price(right);
}

// Whether the price beginning at i is one of a unit ("$4/kg", "$3 per lb").
bool ProseWords::Reading::is_rate(std::size_t i) const {
  const std::size_t end = standing_.next[standing_.next[i]];
  if (end == kNone || !touches(standing_.prev[end], end)) return false;
  const std::string* op = tokens_[end].value.text(AttrKey::op);
  return op != nullptr && (*op == op_key::kDivide || *op == op_key::kPer);
}

bool ProseWords::Reading::ends_price(std::size_t i) const {
  const std::size_t before = i == kNone ? kNone : standing_.prev[i];
  return touches(before, i) && ((is_currency(before) && is_amount(i)) || (is_amount(before) && is_currency(i)));
}

// After a number or into a conversion, or before a number: "5 kg", "in kg",
// "$ 5". An everyday word only after a number or an operator, and where no
// other word follows: "10 min", "10 min + 5", "max(10 min, 1 h)", not "at 5", "3 at school" or "5
// km a day". A currency's code in lower case is such a word ("lvl 30", "try 5
// times"), written in capitals it is not.
bool ProseWords::Reading::unit_belongs(std::size_t i) const {
  const std::size_t left = standing_.prev[i];
  const std::size_t right = standing_.next[i];
  if (is_percent_sign(tokens_[i]) && touches(i, right) && is_change_question(tokens_[right])) return true;
  const std::string_view text = tokens_[i].attr_text.substr.str();
  const bool everyday = is_one_of(text, words_.unit_words_) || (currency_[i] && is_lower_case_code(text, tokens_[i]));
  if (everyday) {
    return touches(left, i) &&
           (counts(tokens_[left].value) || roles_[left] == Role::WordOp || roles_[left] == Role::Fixed) &&
           (touches(i, right) || (right == kNone && ends_line(i)) || ends_argument(i));
  }
  return touches(left, i) || (touches(i, right) && holds_number(tokens_[right].value));
}

bool ProseWords::Reading::word_op_belongs(std::size_t i) const {
  const std::size_t left = standing_.prev[i];
  const std::size_t right = standing_.next[i];
  // A count, its noun if any, then the price: "4 nights at €92", "3 coffees x $4.50".
  if (ties_count_to_price(i)) return true;
  if (any_at_price_ && *tokens_[i].value.text(AttrKey::op) == op_key::kAtPrice) return false;
  // A function takes its argument without one: "square root of 16".
  if (touches(i, right) && touches(left, i)) return tokens_[left].value.get(AttrKey::func) == nullptr;
  // A conversion applies to the value before it, words between or not:
  // "what time is it in Tokyo".
  return touches(i, right) && *tokens_[i].value.text(AttrKey::op) == op_key::kConvert &&
         is_target(tokens_[right].value, roles_[right]) && value_before(i);
}

bool ProseWords::Reading::sign_belongs(std::size_t i) const {
  const std::size_t left = standing_.prev[i];
  const std::size_t right = standing_.next[i];
  // A hyphen between a number and a word: "6-pack", "2-bedroom".
  const std::size_t end = tokens_[i].attr_text.substr.end();
  if (*tokens_[i].value.text(AttrKey::op) == op_key::kSubtract && left != kNone && glued(left, i) && is_amount(left) &&
      end < line_.size() && has_letter(line_.substr(end, 1)) && !touches(i, right)) {
    return false;
  }
  // What a price is for: "€92/night" is €92 a night, whatever a night is.
  return !(any_currency_ && *tokens_[i].value.text(AttrKey::op) == op_key::kDivide && end < line_.size() &&
           has_letter(line_.substr(end, 1)) && !touches(i, right) && touches(left, i) && ends_price(left));
}

bool ProseWords::Reading::belongs(std::size_t i) const {
  const std::size_t left = standing_.prev[i];
  const std::size_t right = standing_.next[i];
  if (roles_[i] != Role::WordOp && left != kNone && glued(left, i) && tokens_[left].value.number() &&
      words_.is_ordinal_ending(tokens_[i])) {
    return false;
  }
  switch (roles_[i]) {
    case Role::Unit:
      return unit_belongs(i);
    case Role::WordOp:
      return word_op_belongs(i);
    case Role::WordNumber: {
      auto calculates = [&](std::size_t j) {
        return (roles_[j] != Role::Operand && roles_[j] != Role::WordNumber) ||
               tokens_[j].value.get(AttrKey::scale) != nullptr || tokens_[j].value.get(AttrKey::func) != nullptr;
      };
      return any_sign_ || (touches(left, i) && calculates(left)) || (touches(i, right) && calculates(right));
    }
    case Role::PrefixOp:
      // "change from" asks for a change in percent only after the sign or word: "% change from 40 to 50".
      if (is_change_question(tokens_[i]) && !(touches(left, i) && is_percent_sign(tokens_[left]))) return false;
      return touches(i, right);
    case Role::PostfixOp:
      return touches(left, i);
    case Role::Fixed:
      return sign_belongs(i);
    default:
      return true;
  }
}

bool ProseWords::Reading::drop_what_does_not_belong() {
  // Dropping a token can leave its neighbours standing apart: they are looked at again.
  TokenVector<std::size_t> pending;
  for (std::size_t i = n_; i > 0; --i) {
    if (tokens_[i - 1].attr_text.substr.len != 0) pending.push_back(i - 1);
  }
  bool changed = false;
  while (!pending.empty()) {
    const std::size_t i = pending.back();
    pending.pop_back();
    if (standing_.dropped[i] || belongs(i)) continue;
    standing_.dropped[i] = true;
    changed = true;
    const std::size_t left = standing_.prev[i];
    const std::size_t right = standing_.next[i];
    if (left != kNone) {
      standing_.next[left] = right;
      pending.push_back(left);
    }
    if (right != kNone) {
      standing_.prev[right] = left;
      pending.push_back(right);
    }
  }
  while (first_ < n_ && (standing_.dropped[first_] || tokens_[first_].attr_text.substr.len == 0)) ++first_;
  return changed;
}

// A leading count, a noun, then a calculation: "2 coffees 3.50 * 2".
bool ProseWords::Reading::drop_leading_count() {
  if (first_ >= n_ || roles_[first_] != Role::Operand || !tokens_[first_].value.number()) return false;
  const std::size_t second = standing_.next[first_];
  if (second == kNone || roles_[second] != Role::Operand || !tokens_[second].value.number() ||
      !has_letter(line_.substr(tokens_[first_].attr_text.substr.end(),
                               tokens_[second].attr_text.substr.start - tokens_[first_].attr_text.substr.end()))) {
    return false;
  }
  bool calculation_follows = false;
  for (std::size_t i = standing_.next[second]; i != kNone && !calculation_follows; i = standing_.next[i]) {
    calculation_follows = roles_[i] == Role::WordOp || roles_[i] == Role::Fixed;
  }
  if (!calculation_follows) return false;
  standing_.dropped[first_] = true;
  return true;
}

// Whether the token ties a price to what stands beside it: operators do,
// brackets alone do not ("Flight (2 tickets) $640"); a percentage is a share
// of the price, never its label ("15% discount on $120"); nor is a function of
// it ("half of $80") or its rounding ("$1,270 rounded to nearest hundred").
bool ProseWords::Reading::ties(std::size_t i) const {
  const std::string* unit = tokens_[i].value.text(AttrKey::unit);
  const std::string* op = tokens_[i].value.text(AttrKey::op);
  if (op != nullptr) return *op != op_key::kOpenGroup && *op != op_key::kCloseGroup;
  if (tokens_[i].value.get(AttrKey::func) != nullptr || tokens_[i].value.get(AttrKey::rounding) != nullptr) return true;
  return unit != nullptr && *unit == op_key::kPercentUnit;
}

bool ProseWords::Reading::drop_from(std::size_t from, std::size_t to) {
  bool changed = false;
  for (std::size_t i = from; i < n_ && i != to; i = standing_.next[i]) {
    changed = changed || !standing_.dropped[i];
    standing_.dropped[i] = true;
  }
  return changed;
}

// A price that nothing ties to the counts, quantities and dates beside it is
// the line's value, and they are the label's: "Coffee beans 1 kg $18.90",
// "256 GB tablet $649", "$18.90 for 1 kg".
bool ProseWords::Reading::drop_labels_of_price() {
  std::size_t price = kNone;
  for (std::size_t i = any_currency_ ? first_ : n_; i < n_ && price == kNone; i = standing_.next[i]) {
    if (standing_.dropped[i]) continue;
    if (begins_price(i)) {
      price = i;
    } else if (ties(i)) {
      break;
    }
  }
  if (price == kNone) return false;
  bool changed = drop_from(first_, price);
  // The price's own tokens: its currency, its amount and a scale word on it ("$1.5M").
  std::size_t after = standing_.next[standing_.next[price]];
  while (after < n_ && tokens_[after].value.get(AttrKey::scale) != nullptr && touches(standing_.prev[after], after)) {
    after = standing_.next[after];
  }
  bool tied_after = false;
  for (std::size_t i = after; i < n_ && !tied_after; i = standing_.next[i]) tied_after = ties(i);
  if (!tied_after) changed = drop_from(after, kNone) || changed;
  return changed;
}

// Where a word ties a count to a price, it multiplies; the count's unit is
// the noun of a plain price ("12 gallons at $3.89" is $46.68) and counts only
// against a price of a unit ("2.5 kg at $4/kg").
bool ProseWords::Reading::tie_counts_to_prices(ElementList& list) {
  bool changed = false;
  for (std::size_t i = 0; i < n_ && any_currency_; ++i) {
    if (standing_.dropped[i] || roles_[i] != Role::WordOp || !ties_count_to_price(i)) continue;
    const std::size_t left = standing_.prev[i];
    if (roles_[left] == Role::Unit && !is_rate(standing_.next[i])) {
      standing_.dropped[left] = true;
      changed = true;
    }
    if (*tokens_[i].value.text(AttrKey::op) == op_key::kAtPrice) {
      list.elements[i].value.set(AttrKey::op, InternedText(op_key::kMultiply));
      changed = true;
    }
  }
  return changed;
}

void ProseWords::Reading::remove_dropped(ElementList& list) const {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n_; ++i) {
    if (standing_.dropped[i]) continue;
    if (kept != i) list.elements[kept] = std::move(list.elements[i]);
    ++kept;
  }
  list.elements.erase(list.elements.begin() + static_cast<std::ptrdiff_t>(kept), list.elements.end());
}

bool ProseWords::evaluate(ElementList& list, const EvalContext&) const {
  // Most lines hold no unit or word operator: nothing to decide.
  Reading reading(*this, list.elements);
  if (!reading.worth_reading()) return false;
  bool changed = reading.drop_what_does_not_belong();
  changed = reading.drop_leading_count() || changed;
  changed = reading.drop_labels_of_price() || changed;
  changed = reading.tie_counts_to_prices(list) || changed;
  if (!changed) return false;
  reading.remove_dropped(list);
  return true;
}

}  // namespace sumlet
