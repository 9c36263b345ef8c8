// SPDX-License-Identifier: MIT
#include "pipeline/binary_ops/percent_binary_op.h"

#include "registries/op_keys.h"

namespace sumlet {

namespace {

const Decimal kHundred = Decimal::from_i64(100);

bool is_percentage(const Value& value) {
  const std::string* unit = value.text(AttrKey::unit);
  return unit != nullptr && *unit == op_key::kPercentUnit;
}

// These six operators need a percentage on the left, as checked in evaluate_op.
bool is_share_phrase(std::string_view op) {
  return op == op_key::kPercentOf || op == op_key::kPercentOn || op == op_key::kPercentOff ||
         op == op_key::kPercentOfWhatIs || op == op_key::kPercentOnWhatIs || op == op_key::kPercentOffWhatIs;
}

bool is_ratio_phrase(std::string_view op) {
  return op == op_key::kAsPercentOf || op == op_key::kAsPercentOn || op == op_key::kAsPercentOff;
}

// p% of b. Dividing first gives the result the scale users expect: 20% of 50 is 10.0.
std::optional<Decimal> share(const Decimal& p, const Decimal& b) {
  std::optional<Decimal> fraction = p.checked_div(kHundred);
  return fraction ? fraction->checked_mul(b) : std::nullopt;
}

// One of the six share phrases; empty when the arithmetic overflows or divides by zero.
std::optional<Decimal> apply_share(std::string_view op, const Decimal& p, const Decimal& b) {
  // For example, 20% on 50 adds the part 10, giving 60, while 20% off 50 gives 40.
  if (op == op_key::kPercentOf) return share(p, b);
  if (op == op_key::kPercentOn || op == op_key::kPercentOff) {
    std::optional<Decimal> part = share(p, b);
    if (!part) return std::nullopt;
    return op == op_key::kPercentOn ? b.checked_add(*part) : b.checked_sub(*part);
  }
  // For example, "20% of what is 10" divides 10 by 0.2, giving 50. A zero percentage divides by
  // zero and gives no value.
  if (op == op_key::kPercentOfWhatIs) {
    std::optional<Decimal> fraction = p.checked_div(kHundred);
    return fraction ? b.checked_div(*fraction) : std::nullopt;
  }
  // "ponw" and "poffw": b is the base grown or shrunk by p%.
  std::optional<Decimal> scaled = b.checked_mul(kHundred);
  // For example, "20% on what is 60" gives 6000 / 120 = 50, and "20% off what is 40" gives 4000 /
  // 80 = 50. "100% off" makes the whole zero, so no value is given.
  std::optional<Decimal> whole = op == op_key::kPercentOnWhatIs ? p.checked_add(kHundred) : kHundred.checked_sub(p);
  return scaled && whole ? scaled->checked_div(*whole) : std::nullopt;
}

// Empty when the arithmetic overflows or divides by zero.
std::optional<Decimal> apply_ratio(std::string_view op, const Decimal& a, const Decimal& r) {
  std::optional<Decimal> measured = a;
  // "On" measures the growth a - r and "off" the drop r - a, both as a share of r. For example, 60
  // against 50 is 10 / 50 * 100 = 20.
  if (op == op_key::kAsPercentOn) {
    measured = a.checked_sub(r);
  } else if (op == op_key::kAsPercentOff) {
    measured = r.checked_sub(a);
  }
  std::optional<Decimal> fraction = measured ? measured->checked_div(r) : std::nullopt;
  return fraction ? fraction->checked_mul(kHundred) : std::nullopt;
}

}  // namespace

PercentBinaryOp::PercentBinaryOp(std::shared_ptr<const UnitConverter> converter) : converter_(std::move(converter)) {}

std::optional<Value> PercentBinaryOp::evaluate_op(std::string_view op, const Value& left, const Value& right,
                                                  const EvalContext& context) const {
  std::optional<Decimal> a = left.number();
  std::optional<Decimal> b = right.number();
  if (!a || !b) return std::nullopt;

  if (is_ratio_phrase(op)) {
    if (const InternedText* unit = left.name(AttrKey::unit)) {
      // The right operand is converted into the left's unit so both are measured alike. For
      // example, 500 m as a percentage of 2 km compares 500 with 2000, giving 25.
      if (std::optional<Value> converted = converter_->convert(right, *unit, context.data.rates())) {
        if (converted->has_error()) return Value::with_error();
        if (auto n = converted->number()) b = n;
      } else if (right.name(AttrKey::unit) != nullptr && !is_percentage(right) && !is_percentage(left)) {
        return Value::with_error();  // "5 km is what % of 20 kg" compares two different kinds
      }
    }
    std::optional<Decimal> result = apply_ratio(op, *a, *b);
    if (!result) return Value::with_error();
    return Value().with_number(*result).with_unit(op_key::kPercentUnit);
  }

  // Returning no result here leaves the operator to other operations.
  if (!is_share_phrase(op) || !is_percentage(left)) return std::nullopt;
  std::optional<Decimal> result = apply_share(op, *a, *b);
  if (!result) return Value::with_error();
  // The result copies the right operand, keeping its unit and attributes. For example, 20% of $50
  // is $10.
  Value value = right;
  value.set(AttrKey::number, *result);
  return value;
}

}  // namespace sumlet
