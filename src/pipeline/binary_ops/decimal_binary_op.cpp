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

// b as a share of a: a * b / 100.
std::optional<Decimal> percent_of(const Decimal& a, const Decimal& b) {
  auto product = a.checked_mul(b);
  return product ? product->checked_div(Decimal::from_i64(100)) : std::nullopt;
}

bool is_bitwise(std::string_view op) {
  return op == op_key::kBitAnd || op == op_key::kBitOr || op == op_key::kBitXor || op == op_key::kShiftLeft ||
         op == op_key::kShiftRight;
}

}  // namespace

DecimalBinaryOp::DecimalBinaryOp(std::shared_ptr<const UnitConverter> converter) : converter_(std::move(converter)) {}

std::optional<Value> DecimalBinaryOp::evaluate_op(std::string_view op, const Value& left, const Value& right,
                                                  const EvalContext& context) const {
  std::optional<Decimal> a = left.number();
  std::optional<Decimal> b = right.number();
  if (!a || !b) return std::nullopt;

  const InternedText* right_unit = right.name(AttrKey::unit);
  bool right_is_percent = right_unit != nullptr && right_unit->str() == op_key::kPercentUnit;
  const Value* base = &left;
  if (right_unit != nullptr && !right_is_percent) {
    base = &right;
    if (std::optional<Value> converted = converter_->convert(left, *right_unit, context.data)) {
      if (converted->has_error()) return Value::with_error();
      if (auto n = converted->number()) a = n;
    }
  }

  std::optional<Decimal> result;
  if (op == op_key::kPower) {
    result = a->checked_pow(*b);
  } else if (op == op_key::kModulo) {
    result = a->checked_rem(*b);
  } else if (op == op_key::kAdd || op == op_key::kSubtract) {
    if (right_is_percent) b = percent_of(*a, *b);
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
  return value;
}

}  // namespace sumlet
