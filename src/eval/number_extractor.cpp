#include "eval/number_extractor.h"

namespace sumlet {

namespace {

std::optional<std::pair<Value, AttrKind>> plain_number(std::string_view token) {
  static const Regex white_space(R"(\s)");
  std::string digits;
  std::size_t cursor = 0;
  for (const TextSpan& space : white_space.find_all(token)) {
    digits.append(token.substr(cursor, space.start - cursor));
    cursor = space.start + space.len;
  }
  digits.append(token.substr(cursor));
  std::erase(digits, ',');
  std::optional<Decimal> number = Decimal::parse(digits);
  if (number) return std::pair{Value().with_number(*number), AttrKind::Number};
  // A number too large to hold must not leave the line to the numbers around it.
  if (Decimal::has_plain_form(digits)) return std::pair{Value::with_error(), AttrKind::Number};
  return std::nullopt;
}

}  // namespace

NumberExtractor::NumberExtractor(std::shared_ptr<const StrRanger> ranger)
    : RegexExtractor(std::move(ranger), R"([.\d](?:\s*[.,\d])*)", plain_number, "NumberExtractor") {}

}  // namespace sumlet
