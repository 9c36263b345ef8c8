// SPDX-License-Identifier: MIT
#include "pipeline/binary_ops/decimal_binary_op.h"

#include <cstdint>

#include "registries/op_keys.h"

namespace sumlet {

namespace {

// Computes on 64-bit integers, truncated toward zero; no result when either does not fit.
std::optional<Decimal> bitwise(std::string_view op, const Decimal& a, const Decimal& b) {
  std::optional<std::int64_t> x = a.to_i64();
  std::optional<std::int64_t> y = b.to_i64();
  if (!x || !y) return std::nullopt;
  auto shift = static_cast<unsigned>(((*y % 64) + 64) % 64);
  auto bits = static_cast<std::uint64_t>(*x);
  std::int64_t result = 0;
  if (op == op_key::kBitAnd) {
    result = *x & *y;
  } else if (op == op_key::kBitOr) {
    result = *x | *y;
  } else if (op == op_key::kBitXor) {
    result = *x ^ *y;
  } else if (op == op_key::kShiftLeft) {
    result = static_cast<std::int64_t>(bits << shift);
  } else {
    result = *x >> shift;  // arithmetic: the sign bit is copied in
  }
  return Decimal::from_i64(result);
}

// A conversion the right operand passed on stays with the result.
Value with_pending_unit(Value result, const Value& right) {
  if (const InternedText* pending = right.name(AttrKey::pending_unit)) result.set(AttrKey::pending_unit, *pending);
  return result;
}

// b as a share of a: a * b / 100.
std::optional<Decimal> percent_of(const Decimal& a, const Decimal& b) {
  auto product = a.checked_mul(b);
  return product ? product->checked_div(Decimal::from_i64(100)) : std::nullopt;
}

// A value with a unit of its own, not a percentage.
bool is_quantity(const Value& value) {
  const std::string* unit = value.text(AttrKey::unit);
  return unit != nullptr && *unit != op_key::kPercentUnit;
}

bool is_bitwise(std::string_view op) {
  return op == op_key::kBitAnd || op == op_key::kBitOr || op == op_key::kBitXor || op == op_key::kShiftLeft ||
         op == op_key::kShiftRight;
}

}  // namespace

DecimalBinaryOp::DecimalBinaryOp(std::shared_ptr<const UnitConverter> converter,
                                 std::shared_ptr<const CompoundConverter> compounds)
    : converter_(std::move(converter)), compounds_(std::move(compounds)) {}

std::optional<Value> DecimalBinaryOp::product_of_units(bool divide, const Value& left, const Value& right,
                                                       const EvalContext& context) const {
  const std::string* left_unit = left.text(AttrKey::unit);
  if (left_unit == nullptr || *left_unit == op_key::kPercentUnit) return std::nullopt;
  // Two amounts of money multiply as they always have: into the right one's currency.
  if (!divide && compounds_->is_currency(*left_unit) && compounds_->is_currency(*right.text(AttrKey::unit))) {
    return std::nullopt;
  }
  return divide ? compounds_->quotient(left, right, context.data.rates())
                : compounds_->product(left, right, context.data.rates());
}

bool DecimalBinaryOp::different_kinds(const Value& left, const Value& right, const EvalContext& context) const {
  const InternedText* right_unit = right.name(AttrKey::unit);
  return is_quantity(left) && right_unit != nullptr && is_quantity(right) && left.number() && right.number() &&
         !converter_->convert(left, *right_unit, context.data.rates());
}

std::optional<Value> DecimalBinaryOp::power_of_unit(const Value& left, const Value& right,
                                                    const EvalContext& context) const {
  std::optional<Decimal> a = left.number();
  std::optional<Decimal> b = right.number();
  const std::string* unit = left.text(AttrKey::unit);
  if (!a || !b || unit == nullptr) return std::nullopt;
  if (right.name(AttrKey::unit) != nullptr || !b->is_integer() || *b > Decimal::from_i64(kMaxPower) ||
      *b < Decimal::from_i64(-kMaxPower)) {
    return Value::with_error();
  }
  const std::int64_t exponent = *b->to_i64();
  // A percentage is the fraction it stands for: 10% squared is 0.01.
  if (*unit == op_key::kPercentUnit) {
    std::optional<Decimal> fraction = a->checked_div(Decimal::from_i64(100));
    std::optional<Decimal> result = fraction ? fraction->checked_powi(exponent) : std::nullopt;
    return result ? Value().with_number(*result) : Value::with_error();
  }
  std::optional<Decimal> result = a->checked_powi(exponent);
  if (!result) return Value::with_error();
  Value value = left;
  value.set(AttrKey::number, *result);
  // Amounts of money multiply into money ($3 * $2 is $6), so their powers stay money too.
  if (context.data.rates().has_rate(*unit)) return value;
  std::optional<std::string> powered = compounds_->raised(*unit, static_cast<int>(exponent), 1);
  if (!powered) return Value::with_error();
  value.remove(AttrKey::unit);
  if (!powered->empty()) value.add_unit(std::string_view(*powered));
  return value;
}

std::optional<Value> DecimalBinaryOp::evaluate_op(std::string_view op, const Value& left, const Value& right,
                                                  const EvalContext& context) const {
  std::optional<Decimal> a = left.number();
  std::optional<Decimal> b = right.number();
  if (!a || !b) return std::nullopt;

  const InternedText* right_unit = right.name(AttrKey::unit);
  bool right_is_percent = right_unit != nullptr && right_unit->str() == op_key::kPercentUnit;
  if (op == op_key::kPower && compounds_ != nullptr && left.name(AttrKey::unit) != nullptr) {
    if (std::optional<Value> powered = power_of_unit(left, right, context)) return with_pending_unit(*powered, right);
  }
  // A ratio of quantities over a quantity is per its unit (1 m / 1 m / 1 m is 1 /m), and so is any number over a
  // rate (100 / 50 km/h is 2 h/km); a number over a plain quantity is a fraction of it (3/4 cup).
  if (op == op_key::kDivide && compounds_ != nullptr && left.name(AttrKey::unit) == nullptr && right_unit != nullptr &&
      !right_is_percent && !context.data.rates().has_rate(right_unit->str()) &&
      (left.integer(AttrKey::unit_ratio) || is_compound_name(right_unit->str()))) {
    std::optional<std::string> inverse = compounds_->raised(right_unit->str(), -1, 1);
    std::optional<Decimal> quotient = a->checked_div(*b);
    if (!inverse || !quotient) return Value::with_error();
    Value value = Value().with_number(*quotient);
    if (!inverse->empty()) value.add_unit(std::string_view(*inverse));
    return with_pending_unit(std::move(value), right);
  }
  if (right_unit != nullptr && !right_is_percent && compounds_ != nullptr &&
      (op == op_key::kMultiply || op == op_key::kDivide)) {
    if (std::optional<Value> combined = product_of_units(op == op_key::kDivide, left, right, context)) {
      return with_pending_unit(std::move(*combined), right);
    }
  }
  const Value* base = &left;
  if (right_unit != nullptr && !right_is_percent) {
    base = &right;
    if (std::optional<Value> converted = converter_->convert(left, *right_unit, context.data.rates())) {
      if (converted->has_error()) return Value::with_error();
      if (auto n = converted->number()) a = n;
    } else if (const std::string* left_unit = left.text(AttrKey::unit); left_unit != nullptr && compounds_ != nullptr &&
                                                                        compounds_->is_currency(*left_unit) &&
                                                                        compounds_->is_currency(right_unit->str())) {
      return Value::with_error();  // two currencies and no rate between them yet
    } else if (is_quantity(left) && op != op_key::kMultiply && op != op_key::kDivide) {
      // Different kinds, see different_kinds().
      const LineHint::Reason reason = op == op_key::kAdd        ? LineHint::Reason::CannotAdd
                                      : op == op_key::kSubtract ? LineHint::Reason::CannotSubtract
                                                                : LineHint::Reason::DifferentKinds;
      context.data.note_hint({reason, *left.text(AttrKey::unit), right_unit->str()});
      return Value::with_error();
    }
  }

  std::optional<Decimal> result;
  if (op == op_key::kPower) {
    result = a->checked_pow(*b);
  } else if (op == op_key::kModulo) {
    result = a->checked_rem(*b);
  } else if (op == op_key::kAdd || op == op_key::kSubtract) {
    // A percentage added to a number is a share of it; to a percentage, percentage points.
    const InternedText* left_unit = left.name(AttrKey::unit);
    const bool left_is_percent = left_unit != nullptr && left_unit->str() == op_key::kPercentUnit;
    if (right_is_percent && !left_is_percent) b = percent_of(*a, *b);
    if (b) result = op == op_key::kAdd ? a->checked_add(*b) : a->checked_sub(*b);
  } else if (op == op_key::kMultiply) {
    if (right_is_percent) b = b->checked_div(Decimal::from_i64(100));
    if (b) result = a->checked_mul(*b);
  } else if (op == op_key::kDivide) {
    result = a->checked_div(*b);
  } else if (is_bitwise(op)) {
    result = bitwise(op, *a, *b);
    if (!result) return std::nullopt;  // an operand beyond 64 bits: the operation does not apply
  } else {
    return std::nullopt;
  }
  if (!result) return Value::with_error();
  Value value = *base;
  value.set(AttrKey::number, *result);
  return with_pending_unit(std::move(value), right);
}

}  // namespace sumlet
