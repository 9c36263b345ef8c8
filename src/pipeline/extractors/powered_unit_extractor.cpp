// SPDX-License-Identifier: MIT
#include "pipeline/extractors/powered_unit_extractor.h"

#include "pipeline/extractors/candidate_priority.h"

namespace sumlet {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool after_slash(std::string_view text, std::size_t at) {
  while (at > 0 && text[at - 1] == ' ') --at;
  return at > 0 && text[at - 1] == '/';
}

}  // namespace

std::optional<ElementList> PoweredUnitExtractor::extract(const ElementList& list, const EvalContext&) const {
  if (list.empty()) return std::nullopt;
  const Substr& line = list.elements.front().attr_text.substr;
  std::string_view text = line.str();
  ElementList found;
  for (std::size_t at = 1; at < text.size(); ++at) {
    // Most 2s and 3s are digits of numbers: only one after a letter or "^" is
    // looked at; "²" and "³" only after a letter.
    const bool superscript =
        text[at] == '\xC2' && at + 1 < text.size() && (text[at + 1] == '\xB2' || text[at + 1] == '\xB3');
    const bool digit = text[at] == '2' || text[at] == '3';
    if (!(digit && (is_letter(text[at - 1]) || text[at - 1] == '^')) && !(superscript && is_letter(text[at - 1]))) {
      continue;
    }
    const char power = superscript ? (text[at + 1] == '\xB2' ? '2' : '3') : text[at];
    const std::size_t end = at + (superscript ? 2 : 1);
    if (end < text.size() && (is_letter(text[end]) || is_digit(text[end]) || text[end] == '_')) continue;
    std::size_t letters_end = text[at - 1] == '^' ? at - 1 : at;
    std::size_t start = letters_end;
    while (start > 0 && is_letter(text[start - 1])) --start;
    if (start == letters_end) continue;
    // Only a whole word of letters, though a number may lead it ("20m2").
    if (start > 0) {
      const char before = text[start - 1];
      if (before == '_' || before == '.' || static_cast<unsigned char>(before) >= 0x80) continue;
    }
    const InternedText* unit = units_->phrase_detector().find_phrase(text.substr(start, letters_end - start));
    if (unit == nullptr) continue;
    std::string powered = unit->str() + power;
    const bool registered = units_->find(powered) != nullptr;
    // A registered square's "m²" is one of its phrases already.
    if (superscript && registered) continue;
    if (!registered) {
      // A unit without a square of its own is powered only as the divisor of
      // a rate, "m/s²": elsewhere "x2" and "s3" are too often other things.
      if (!after_slash(text, start)) continue;
      powered = unit->str() + '^' + power;
    }
    Value value = Value().with_unit(std::string_view(powered));
    value.set(AttrKey::priority, candidate_priority::kUnitInContext);
    found.elements.push_back(
        Element{std::move(value),
                AttrText::with_substr_of_kind(Substr{line.text, line.start + start, end - start}, AttrKind::Unit)});
  }
  return found;
}

}  // namespace sumlet
