// SPDX-License-Identifier: MIT
// Powers, roots, logarithms and exponentials of the decimal. Transcendental
// functions run in binary fixed point with 128 fractional bits (256 where noted),
// far beyond the 28 digits kept.
#include <cmath>
#include <limits>

#include "number/decimal.h"
#include "number/decimal_builder.h"

namespace sumlet {

namespace {

constexpr unsigned kFracBits = 128;
// The logarithm behind a fractional power gets twice the bits: a large exponent
// magnifies its error, by up to 2^96.
constexpr unsigned kFineFracBits = 256;

// value = (neg ? -1 : 1) * mag / 2^128, or / 2^bits where a function takes bits.
struct Fixed {
  WideUInt mag;
  bool neg = false;
};

WideUInt fixed_one(unsigned bits = kFracBits) { return WideUInt::from_u128(1) << bits; }

Fixed add(const Fixed& a, const Fixed& b) {
  if (a.neg == b.neg) return {a.mag + b.mag, a.neg};
  if (b.mag < a.mag) return {a.mag - b.mag, a.neg};
  return {b.mag - a.mag, b.neg};
}

Fixed mul(const Fixed& a, const Fixed& b) { return {(a.mag * b.mag) >> kFracBits, a.neg != b.neg}; }

Fixed to_fixed(const Decimal& d) {
  WideUInt m = WideUInt::from_u128(d.mantissa()) << kFracBits;
  return {WideUInt::divmod(m, WideUInt::pow10(d.scale())).first, d.is_negative()};
}

// atanh(z) = z + z^3/3 + z^5/5 + ... with `bits` fractional bits; converges
// quickly for the |z| <= 1/3 used here.
WideUInt atanh_series(const WideUInt& z, unsigned bits) {
  WideUInt z2 = (z * z) >> bits;
  WideUInt sum = z;
  WideUInt term = z;
  for (std::uint32_t n = 3;; n += 2) {
    term = (term * z2) >> bits;
    if (term.is_zero()) break;
    WideUInt part = term;
    part.divmod_small(n);
    sum = sum + part;
  }
  return sum;
}

WideUInt compute_ln2(unsigned bits) {
  WideUInt third = fixed_one(bits);
  third.divmod_small(3);
  return atanh_series(third, bits) << 1;  // ln 2 = 2 atanh(1/3)
}

const WideUInt& ln2(unsigned bits = kFracBits) {
  if (bits == kFineFracBits) {
    static const WideUInt fine = compute_ln2(kFineFracBits);
    return fine;
  }
  static const WideUInt value = compute_ln2(kFracBits);
  return value;
}

// ln x for x > 0 with `bits` fractional bits: x = y * 2^-shift with y near 1,
// ln x = 2 atanh((y-1)/(y+1)) - shift ln 2.
Fixed ln_fixed(const Decimal& x, unsigned bits = kFracBits) {
  WideUInt m = WideUInt::from_u128(x.mantissa());
  WideUInt pow10 = WideUInt::pow10(x.scale());
  int shift = static_cast<int>(std::floor(x.scale() * 3.321928094887362)) - static_cast<int>(m.bit_length() - 1);
  WideUInt one = fixed_one(bits);
  WideUInt two = one << 1;
  WideUInt y;
  while (true) {
    y = WideUInt::divmod(m << static_cast<unsigned>(static_cast<int>(bits) + shift), pow10).first;
    if (y < one) {
      ++shift;
    } else if (!(y < two)) {
      --shift;
    } else {
      break;
    }
  }
  if (!(y < (WideUInt::from_u128(3) << (bits - 1)))) {
    y = y >> 1;
    --shift;
  }
  bool below_one = y < one;
  WideUInt numerator = below_one ? one - y : y - one;
  WideUInt z = WideUInt::divmod(numerator << bits, y + one).first;
  Fixed ln_y{atanh_series(z, bits) << 1, below_one};
  WideUInt shift_part = ln2(bits);
  shift_part.mul_small(static_cast<std::uint32_t>(std::abs(shift)));
  return add(ln_y, Fixed{shift_part, shift > 0});
}

// exp y = e * 2^k with y = k ln 2 + r, |r| <= ln 2 / 2. |y| must stay below ~2^31 ln 2.
std::pair<WideUInt, int> exp_fixed(const Fixed& y) {
  auto [quotient, remainder] = WideUInt::divmod(y.mag, ln2());
  int k = static_cast<int>(quotient.low_u128());
  Fixed r{remainder, y.neg};
  if (ln2() < (remainder << 1)) {
    ++k;
    r = Fixed{ln2() - remainder, !y.neg};
  }
  if (y.neg) k = -k;
  Fixed sum{fixed_one(), false};
  Fixed term = sum;
  for (std::uint32_t n = 1;; ++n) {
    term = mul(term, r);
    term.mag.divmod_small(n);
    if (term.mag.is_zero()) break;
    sum = add(sum, term);
  }
  return {sum.mag, k};
}

// The decimal nearest to mag * 2^(exp2 - 128) with as many fractional digits as fit.
std::optional<Decimal> fixed_to_decimal(const WideUInt& mag, int exp2, bool negative) {
  unsigned shift = static_cast<unsigned>(static_cast<int>(kFracBits) - exp2);
  int integer_bits = static_cast<int>(mag.bit_length()) - static_cast<int>(shift);
  int scale = static_cast<int>(Decimal::kMaxScale);
  if (integer_bits > 0) scale = std::min(scale, 29 - static_cast<int>(integer_bits * 0.30103));
  for (; scale >= 0; --scale) {
    WideUInt scaled = mag;
    scaled.mul_pow10(static_cast<unsigned>(scale));
    WideUInt q = scaled >> shift;
    bool half = scaled.bit(shift - 1);
    if (half && (scaled.any_bit_below(shift - 1) || q.is_odd())) q.add_small(1);
    if (q.fits_bits(Decimal::kMantissaBits)) {
      return DecimalBuilder::make(q.low_u128(), static_cast<unsigned>(scale), negative);
    }
  }
  return std::nullopt;
}

// exp(y) as a decimal; past these bounds it overflows or rounds to zero.
std::optional<Decimal> exp_to_decimal(const Fixed& y, bool negative) {
  WideUInt bound = fixed_one();
  bound.mul_small(67);
  if (bound < y.mag) {
    if (!y.neg) return std::nullopt;
    return DecimalBuilder::make(0, Decimal::kMaxScale, false);
  }
  auto [mag, k] = exp_fixed(y);
  return fixed_to_decimal(mag, k, negative);
}

Decimal one() { return Decimal::from_i64(1); }

}  // namespace

std::optional<Decimal> Decimal::sqrt() const {
  if (negative_) return std::nullopt;
  if (is_zero()) return Decimal();
  // Choose the finest scale whose root still fits 96 bits: N = m * 10^(2t - s) < 2^192.
  int t = kMaxScale;
  WideUInt n;
  for (;; --t) {
    int power = 2 * t - static_cast<int>(scale_);
    if (power < 0) return std::nullopt;
    n = WideUInt::from_u128(mantissa());
    n.mul_pow10(static_cast<unsigned>(power));
    if (n.fits_bits(2 * kMantissaBits)) break;
  }
  auto [root, exact] = WideUInt::isqrt(n);
  if (exact) {
    t -= static_cast<int>(root.remove_trailing_zeros(static_cast<unsigned>(t)));
    return Decimal(root.low_u128(), static_cast<unsigned>(t), false);
  }
  // (r + 1/2)^2 = r^2 + r + 1/4, so the root rounds up when n - r^2 exceeds r.
  Tail tail = root < (n - root * root) ? Tail::AboveHalf : Tail::BelowHalf;
  return DecimalBuilder::round_to_fit(root, static_cast<unsigned>(t), false, tail);
}

std::optional<Decimal> Decimal::ln() const {
  if (negative_ || is_zero()) return std::nullopt;
  if (*this == one()) return Decimal();
  Fixed result = ln_fixed(*this);
  return fixed_to_decimal(result.mag, 0, result.neg);
}

std::optional<Decimal> Decimal::exp() const {
  if (is_zero()) return one();
  return exp_to_decimal(to_fixed(*this), false);
}

std::optional<Decimal> Decimal::checked_powi(std::int64_t exponent) const {
  if (exponent == 0) return one();
  if (is_zero()) return Decimal();
  if (exponent == 1 || *this == one()) return *this;
  if (exponent < 0) {
    if (exponent < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    std::optional<Decimal> power = checked_powi(-exponent);
    // Only a base above 1 in magnitude overflows, and its reciprocal rounds to zero.
    if (!power) return Decimal(0, kMaxScale, false);
    return one().checked_div(*power);
  }
  if (exponent > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  Decimal result = one();
  Decimal base = *this;
  for (std::uint64_t n = static_cast<std::uint64_t>(exponent); n != 0;) {
    if (n & 1U) {
      auto product = result.checked_mul(base);
      if (!product) return std::nullopt;
      result = *product;
    }
    n >>= 1;
    if (n != 0) {
      auto square = base.checked_mul(base);
      if (!square) return std::nullopt;
      base = *square;
    }
  }
  return result;
}

std::optional<Decimal> Decimal::checked_pow(const Decimal& exponent) const {
  // Checked before the exponent's size: 1^(10^20) is 1 and 0^(10^20) is 0.
  if (exponent.is_zero()) return one();
  if (is_zero()) return Decimal();
  if (*this == one() || exponent == one()) return *this;
  if (exponent.is_integer()) {
    std::optional<std::int64_t> n = exponent.to_i64();
    if (!n) return std::nullopt;
    return checked_powi(*n);
  }
  Fixed ln_base = ln_fixed(abs(), kFineFracBits);
  Fixed b = to_fixed(exponent);
  // Below 2^(256+7) times below 2^(128+96): the product fits the 512-bit scratch.
  Fixed y{(ln_base.mag * b.mag) >> kFineFracBits, ln_base.neg != b.neg};
  return exp_to_decimal(y, negative_);
}

}  // namespace sumlet
