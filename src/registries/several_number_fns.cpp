// SPDX-License-Identifier: MIT
#include "registries/several_number_fns.h"

#include <algorithm>
#include <numeric>

namespace sumlet {

namespace {

// The arguments' numbers, when every one has a number and all share the first one's unit.
std::optional<std::vector<Decimal>> numbers_of(const std::vector<Value>& args) {
  if (args.empty()) return std::nullopt;
  const InternedText* unit = args.front().name(AttrKey::unit);
  std::vector<Decimal> numbers;
  numbers.reserve(args.size());
  for (const Value& arg : args) {
    std::optional<Decimal> number = arg.number();
    const InternedText* arg_unit = arg.name(AttrKey::unit);
    if (!number || (unit == nullptr) != (arg_unit == nullptr) || (unit != nullptr && *unit != *arg_unit)) {
      return std::nullopt;
    }
    numbers.push_back(*number);
  }
  return numbers;
}

// gcd or lcm of whole numbers that fit 64 bits; absent for any other.
std::optional<Decimal> whole_fold(const std::vector<Decimal>& numbers, bool least_common_multiple) {
  std::int64_t folded = least_common_multiple ? 1 : 0;
  for (const Decimal& number : numbers) {
    std::optional<std::int64_t> whole = number.is_integer() ? number.to_i64() : std::nullopt;
    if (!whole) return std::nullopt;
    if (!least_common_multiple) {
      folded = std::gcd(folded, *whole);
      continue;
    }
    if (*whole == 0) return Decimal::from_i64(0);
    const std::int64_t factor = std::abs(*whole) / std::gcd(folded, *whole);
    if (__builtin_mul_overflow(folded, factor, &folded)) return std::nullopt;
  }
  return Decimal::from_i64(folded);
}

std::optional<Decimal> sum(const std::vector<Decimal>& numbers) {
  Decimal total;
  for (const Decimal& number : numbers) {
    std::optional<Decimal> added = total.checked_add(number);
    if (!added) return std::nullopt;
    total = *added;
  }
  return total;
}

std::optional<Decimal> mean(const std::vector<Decimal>& numbers) {
  std::optional<Decimal> total = sum(numbers);
  if (!total) return std::nullopt;
  return total->checked_div(Decimal::from_i64(static_cast<std::int64_t>(numbers.size())));
}

std::optional<Decimal> median(std::vector<Decimal> numbers) {
  std::sort(numbers.begin(), numbers.end());
  const std::size_t middle = numbers.size() / 2;
  if (numbers.size() % 2 == 1) return numbers[middle];
  return mean({numbers[middle - 1], numbers[middle]});
}

}  // namespace

std::optional<Value> SeveralNumberFns::evaluate(std::string_view name, const std::vector<Value>& args,
                                                const DataContext&) const {
  std::optional<std::vector<Decimal>> numbers = numbers_of(args);
  if (!numbers) return std::nullopt;
  const Value& argument = args.front();
  if (name == "gcd" || name == "lcm") return with_result(argument, whole_fold(*numbers, name == "lcm"));
  if (name == "max") return with_result(argument, *std::max_element(numbers->begin(), numbers->end()));
  if (name == "min") return with_result(argument, *std::min_element(numbers->begin(), numbers->end()));
  if (name == "sum") return with_result(argument, sum(*numbers));
  if (name == "mean") return with_result(argument, mean(*numbers));
  if (name == "median") return with_result(argument, median(*numbers));
  return std::nullopt;
}

}  // namespace sumlet
