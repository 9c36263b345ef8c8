// SPDX-License-Identifier: MIT
#include "pipeline/extractors/context_token_extractor.h"

#include <array>

#include "pipeline/extractors/candidate_priority.h"
#include "registries/op_keys.h"
#include "units/unit_names.h"

namespace sumlet {

namespace {

constexpr std::string_view kPrime = "\u2032";        // ′, the foot mark
constexpr std::string_view kDoublePrime = "\u2033";  // ″, the inch mark

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || c == '\t'; }
// Bytes beyond ASCII count as letters: a word continues through them.
bool is_word_byte(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool word_ends_at(std::string_view text, std::size_t at) { return at >= text.size() || !is_word_byte(text[at]); }
bool word_starts_at(std::string_view text, std::size_t at) { return at == 0 || !is_word_byte(text[at - 1]); }

// Where the spaces before `at` begin.
std::size_t skip_spaces_back(std::string_view text, std::size_t at) {
  while (at > 0 && is_space(text[at - 1])) --at;
  return at;
}

std::size_t skip_spaces(std::string_view text, std::size_t at) {
  while (at < text.size() && is_space(text[at])) ++at;
  return at;
}

// Where an amount ending at `end` begins: digits, points and commas led by a
// digit; `end` itself when there is none.
std::size_t amount_start(std::string_view text, std::size_t end) {
  std::size_t at = end;
  while (at > 0 && (is_digit(text[at - 1]) || text[at - 1] == '.' || text[at - 1] == ',')) --at;
  while (at < end && !is_digit(text[at])) ++at;
  return at;
}

bool ends_with_word(std::string_view text, std::size_t end, std::string_view word) {
  return end >= word.size() && text.substr(end - word.size(), word.size()) == word &&
         word_starts_at(text, end - word.size());
}

bool is_conversion_word_before(std::string_view text, std::size_t end) {
  for (std::string_view word : {"in", "to", "as", "into"}) {
    if (ends_with_word(text, end, word)) return true;
  }
  return false;
}

// "in" at `at` follows feet and a number: "5 ft 11 in", "5' 11 in".
bool follows_feet(std::string_view text, std::size_t at) {
  std::size_t number_end = skip_spaces_back(text, at);
  std::size_t number = amount_start(text, number_end);
  if (number == number_end) return false;
  std::size_t unit_end = skip_spaces_back(text, number);
  if (unit_end > 0 && text[unit_end - 1] == '.') --unit_end;
  if (unit_end > 0 && text[unit_end - 1] == '\'') return true;
  if (unit_end >= kPrime.size() && text.substr(unit_end - kPrime.size(), kPrime.size()) == kPrime) return true;
  return ends_with_word(text, unit_end, "ft") || ends_with_word(text, unit_end, "feet") ||
         ends_with_word(text, unit_end, "foot");
}

// What may follow "in" read as inches: the end, an operator, or a conversion.
bool ends_a_length(std::string_view text, std::size_t at) {
  at = skip_spaces(text, at);
  if (at == text.size()) return true;
  if (std::string_view("+-*/)=").find(text[at]) != std::string_view::npos) return true;
  for (std::string_view sign : {"\u00D7", "\u00F7", "\u2212"}) {
    if (text.substr(at, sign.size()) == sign) return true;
  }
  for (std::string_view word : {"in", "to", "as", "into"}) {
    if (text.substr(at, word.size()) == word && word_ends_at(text, at + word.size())) return true;
  }
  return false;
}

struct Token {
  std::size_t start;
  std::size_t len;
  Value value;
  AttrKind kind = AttrKind::Unit;
};

Value unit_value(const InternedText& unit) {
  Value value = Value().with_unit(unit);
  value.set(AttrKey::priority, candidate_priority::kUnitInContext);
  return value;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_operator_char(char c) { return std::string_view("+-*/^%()=").find(c) != std::string_view::npos; }

// Whether the "!" at `at` is a factorial: after a number, a group or a name
// that stands for one. Not the "!" of "!=", nor one that ends a sentence after
// words ("I ate 3!", "Hello!").
bool is_factorial_mark(std::string_view text, std::size_t at) {
  if (at == 0 || (at + 1 < text.size() && text[at + 1] == '=')) return false;
  const char before = text[at - 1];
  const std::size_t next = skip_spaces(text, at + 1);
  const bool ends_line = next >= text.size();
  if (is_digit(before) || before == ')') {
    if (!ends_line || before == ')') return true;
    // A sentence is two words or more before the number; one may be a function's name ("sqrt 9!").
    std::size_t words = 0;
    for (std::size_t end = skip_spaces_back(text, amount_start(text, at)); end > 0 && is_word_byte(text[end - 1]);) {
      ++words;
      while (end > 0 && is_word_byte(text[end - 1])) --end;
      end = skip_spaces_back(text, end);
    }
    return words < 2;
  }
  if (!is_letter(before)) return false;
  // A name: a factorial where an operator goes on ("x! + 1"), or where the name is the whole operand ("x!", "2 * x!").
  if (!ends_line) return is_operator_char(text[next]);
  std::size_t word = at - 1;
  while (word > 0 && (is_letter(text[word - 1]) || is_digit(text[word - 1]))) --word;
  const std::size_t before_word = skip_spaces_back(text, word);
  return before_word == 0 || is_operator_char(text[before_word - 1]);
}

// The bytes a token can begin with; ′ and ″ begin with 0xE2.
constexpr std::array<bool, 256> kLeads = [] {
  std::array<bool, 256> leads{};
  for (char c : std::string_view("'\"ifcB!Ll\xE2")) leads[static_cast<unsigned char>(c)] = true;
  return leads;
}();

// The token at `at`, if one begins there.
[[gnu::noinline]] std::optional<Token> token_at(std::string_view text, std::size_t at) {
  static const InternedText kFoot(unit_name::kFoot);
  static const InternedText kInch(unit_name::kInch);
  static const InternedText kFahrenheit(unit_name::kFahrenheit);
  static const InternedText kCelsius(unit_name::kCelsius);
  static const InternedText kBillion("b");
  static const InternedText kFactorial(op_key::kFactorial);
  static const InternedText kFuelUse(unit_name::kFuelUse);
  const char c = text[at];
  const bool after_digit = at > 0 && is_digit(text[at - 1]);
  switch (c) {
    case '\'':
      if (!after_digit) return std::nullopt;
      if (at + 1 < text.size() && text[at + 1] == '\'') return Token{at, 2, unit_value(kInch)};
      // Not the apostrophe of "1990's".
      if (!word_ends_at(text, at + 1) && !is_digit(text[at + 1])) return std::nullopt;
      return Token{at, 1, unit_value(kFoot)};
    case '"':
      if (!after_digit) return std::nullopt;
      return Token{at, 1, unit_value(kInch)};
    case '\xE2':
      if (!after_digit) return std::nullopt;
      if (text.substr(at, kPrime.size()) == kPrime) return Token{at, kPrime.size(), unit_value(kFoot)};
      if (text.substr(at, kDoublePrime.size()) == kDoublePrime) {
        return Token{at, kDoublePrime.size(), unit_value(kInch)};
      }
      return std::nullopt;
    case 'i':
      if (at + 1 < text.size() && text[at + 1] == 'n' && word_starts_at(text, at) && word_ends_at(text, at + 2) &&
          follows_feet(text, at) && ends_a_length(text, at + 2)) {
        return Token{at, 2, unit_value(kInch)};
      }
      // The target of a conversion, ending the line: "2400 mm to in".
      if (at + 1 < text.size() && text[at + 1] == 'n' && word_starts_at(text, at) &&
          skip_spaces(text, at + 2) == text.size()) {
        const std::size_t before = skip_spaces_back(text, at);
        if (before < at && is_conversion_word_before(text, before)) return Token{at, 2, unit_value(kInch)};
      }
      return std::nullopt;
    case 'f':
    case 'c': {
      if (!word_ends_at(text, at + 1) || !word_starts_at(text, at)) return std::nullopt;
      std::size_t before = skip_spaces_back(text, at);
      if (before + 1 < at) return std::nullopt;  // one space at most
      if (!(before > 0 && is_digit(text[before - 1])) && !(before < at && is_conversion_word_before(text, before))) {
        return std::nullopt;
      }
      return Token{at, 1, unit_value(c == 'f' ? kFahrenheit : kCelsius)};
    }
    case 'B': {
      if (!word_ends_at(text, at + 1)) return std::nullopt;
      std::size_t amount_end = skip_spaces_back(text, at);
      std::size_t amount = amount_start(text, amount_end);
      if (amount == amount_end) return std::nullopt;
      std::size_t symbol_end = skip_spaces_back(text, amount);
      for (std::string_view symbol : {"$", "\u20AC", "\u00A3", "\u00A5"}) {
        if (symbol_end >= symbol.size() && text.substr(symbol_end - symbol.size(), symbol.size()) == symbol) {
          Value value = Value().with_scale(kBillion);
          value.set(AttrKey::priority, candidate_priority::kUnitInContext);
          return Token{at, 1, std::move(value)};
        }
      }
      return std::nullopt;
    }
    case 'L':
    case 'l': {
      // Fuel use, "L/100km": one unit, though "/" would otherwise divide.
      if (!word_starts_at(text, at)) return std::nullopt;
      std::size_t end = skip_spaces(text, at + 1);
      if (end >= text.size() || text[end] != '/') return std::nullopt;
      end = skip_spaces(text, end + 1);
      if (text.substr(end, 3) != "100") return std::nullopt;
      end = skip_spaces(text, end + 3);
      if (text.substr(end, 2) != "km" || !word_ends_at(text, end + 2)) return std::nullopt;
      return Token{at, end + 2 - at, unit_value(kFuelUse)};
    }
    case '!': {
      if (!is_factorial_mark(text, at)) return std::nullopt;
      Value value = Value().with_op(kFactorial);
      value.set(AttrKey::priority, candidate_priority::kOperator);
      return Token{at, 1, std::move(value), AttrKind::Op};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ElementList> ContextTokenExtractor::extract(const ElementList& list, const EvalContext&) const {
  if (list.empty()) return std::nullopt;
  const Substr& line = list.elements.front().attr_text.substr;
  std::string_view text = line.str();
  ElementList found;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!kLeads[static_cast<unsigned char>(text[at])]) continue;
    std::optional<Token> token = token_at(text, at);
    if (!token) continue;
    found.elements.push_back(
        Element{std::move(token->value),
                AttrText::with_substr_of_kind(Substr{line.text, line.start + token->start, token->len}, token->kind)});
    at += token->len - 1;
  }
  return found;
}

}  // namespace sumlet
