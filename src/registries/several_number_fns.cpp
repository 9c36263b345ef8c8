// SPDX-License-Identifier: MIT
#include "registries/several_number_fns.h"

#include <algorithm>
#include <numeric>

#include "registries/func.h"

namespace sumlet {

namespace {

// The arguments' numbers, when every one has a number and all share the first one's unit.
std::optional<std::vector<Decimal>> numbers_of(const std::vector<Value>& args) {
  // No arguments means no unit to compare against, so every function here gives nothing; this also
  // keeps max, min, median and mean from ever seeing an empty list.
  if (args.empty()) return std::nullopt;
  const InternedText* unit = args.front().name(AttrKey::unit);
  std::vector<Decimal> numbers;
  numbers.reserve(args.size());
  for (const Value& arg : args) {
    std::optional<Decimal> number = arg.number();
    const InternedText* arg_unit = arg.name(AttrKey::unit);
    // Units must match exactly, both absent counting as a match: 3 km with 5 km passes, while 3 km
    // with a bare 5 gives nothing.
    if (!number || (unit == nullptr) != (arg_unit == nullptr) || (unit != nullptr && *unit != *arg_unit)) {
      return std::nullopt;
    }
    numbers.push_back(*number);
  }
  return numbers;
}

// gcd or lcm of whole numbers that fit 64 bits; absent for any other.
std::optional<Decimal> whole_fold(const std::vector<Decimal>& numbers, bool multiple) {
  // Each fold starts at its identity: std::gcd(0, n) is |n|, and the lcm step from 1 also gives
  // |n|.
  std::int64_t folded = multiple ? 1 : 0;
  for (const Decimal& number : numbers) {
    // A fraction, or a whole number beyond 64 bits, ends the fold without a number rather than a
    // rounded one.
    std::optional<std::int64_t> whole = number.is_integer() ? number.to_i64() : std::nullopt;
    if (!whole) return std::nullopt;
    if (!multiple) {
      folded = std::gcd(folded, *whole);
      continue;
    }
    // Any zero makes the lcm zero at once, and the arguments after it are not checked, not even
    // for being whole.
    if (*whole == 0) return Decimal::from_i64(0);
    // Only the part of |n| not already shared is multiplied in: folded 4 with n -6 gives gcd 2,
    // factor 3 and lcm 12.
    const std::int64_t factor = std::abs(*whole) / std::gcd(folded, *whole);
    // An lcm beyond 64 bits gives no number instead of wrapping around.
    if (__builtin_mul_overflow(folded, factor, &folded)) return std::nullopt;
  }
  return Decimal::from_i64(folded);
}

std::optional<Decimal> sum_of(const std::vector<Decimal>& numbers) {
  Decimal total;
  for (const Decimal& number : numbers) {
    // Each addition is checked, and a single overflowing step drops the whole sum.
    std::optional<Decimal> added = total.checked_add(number);
    if (!added) return std::nullopt;
    total = *added;
  }
  return total;
}

std::optional<Decimal> mean_of(const std::vector<Decimal>& numbers) {
  std::optional<Decimal> total = sum_of(numbers);
  if (!total) return std::nullopt;
  // The count is never zero here, because numbers_of has already rejected an empty list: 2 and 5
  // give 7 divided by 2, which is 3.5.
  return total->checked_div(Decimal::from_i64(static_cast<std::int64_t>(numbers.size())));
}

std::optional<Decimal> median_of(std::vector<Decimal> numbers) {
  // The list arrives by value, so the sort reorders only this copy.
  std::sort(numbers.begin(), numbers.end());
  const std::size_t middle = numbers.size() / 2;
  // An odd count takes the middle, so five numbers give index 2; an even count averages the two
  // around it, so 1, 3, 4, 8 gives (3 + 4) / 2 = 3.5.
  if (numbers.size() % 2 == 1) return numbers[middle];
  return mean_of({numbers[middle - 1], numbers[middle]});
}

// The first argument with its number replaced by what `compute` makes of all of them.
template <typename Compute>
std::optional<Value> of_all(const std::vector<Value>& args, Compute compute) {
  std::optional<std::vector<Decimal>> numbers = numbers_of(args);
  if (!numbers) return std::nullopt;
  // with_result builds on the first argument, and a failed compute is passed to it as an empty
  // result.
  return with_result(args.front(), compute(*numbers));
}

}  // namespace

std::optional<Value> greatest_common_divisor(const std::vector<Value>& args) {
  return of_all(args, [](const std::vector<Decimal>& numbers) { return whole_fold(numbers, false); });
}

std::optional<Value> least_common_multiple(const std::vector<Value>& args) {
  return of_all(args, [](const std::vector<Decimal>& numbers) { return whole_fold(numbers, true); });
}

std::optional<Value> maximum(const std::vector<Value>& args) {
  return of_all(args, [](const std::vector<Decimal>& numbers) {
    // max_element never returns end here because the list is not empty; the same holds for
    // min_element below.
    return std::optional(*std::max_element(numbers.begin(), numbers.end()));
  });
}

std::optional<Value> minimum(const std::vector<Value>& args) {
  return of_all(args, [](const std::vector<Decimal>& numbers) {
    return std::optional(*std::min_element(numbers.begin(), numbers.end()));
  });
}

std::optional<Value> total(const std::vector<Value>& args) { return of_all(args, sum_of); }

std::optional<Value> mean(const std::vector<Value>& args) { return of_all(args, mean_of); }

std::optional<Value> median(const std::vector<Value>& args) { return of_all(args, median_of); }

}  // namespace sumlet
