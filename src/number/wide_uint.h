// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace sumlet {

using u128 = unsigned __int128;

// 10^19 is the largest power of ten below 2^64: any 19 digits fit 64 bits,
// and a 64-bit number times 10^19 or less fits 128.
inline constexpr unsigned kMaxPow10Below2To64 = 19;

// 10^0 .. 10^38, every power of ten below 2^128.
inline constexpr auto kPow10U128 = [] {
  std::array<u128, 39> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = i == 0 ? 1 : powers[i - 1] * 10;
  return powers;
}();

// Fixed-width unsigned integer of 512 bits, the scratch space of the decimal:
// products, aligned operands, scaled dividends and fixed-point values all fit.
// Callers keep results within the width; nothing here checks overflow.
class WideUInt {
 public:
  static constexpr std::size_t kLimbs = 16;

  constexpr WideUInt() = default;
  static WideUInt from_u128(u128 v);
  static WideUInt pow10(unsigned exponent);

  bool is_zero() const;
  unsigned bit_length() const;
  // True when the value is below 2^bits (bits <= 128).
  bool fits_bits(unsigned bits) const;
  u128 low_u128() const;
  bool is_odd() const { return limbs_[0] & 1U; }

  void add_small(std::uint32_t v);
  void mul_small(std::uint32_t v);
  // Divides in place and returns the remainder.
  std::uint32_t divmod_small(std::uint32_t divisor);
  void mul_pow10(unsigned exponent);
  // Divides out up to `limit` trailing decimal zeros and returns how many went.
  unsigned remove_trailing_zeros(unsigned limit);

  WideUInt operator+(const WideUInt& other) const;
  // Requires *this >= other.
  WideUInt operator-(const WideUInt& other) const;
  WideUInt operator*(const WideUInt& other) const;
  WideUInt operator<<(unsigned bits) const;
  WideUInt operator>>(unsigned bits) const;
  bool bit(unsigned index) const;
  // True when any bit below index is set.
  bool any_bit_below(unsigned index) const;

  friend int compare(const WideUInt& a, const WideUInt& b);
  friend bool operator==(const WideUInt& a, const WideUInt& b) { return compare(a, b) == 0; }
  friend bool operator<(const WideUInt& a, const WideUInt& b) { return compare(a, b) < 0; }

  // Quotient and remainder; the divisor must not be zero.
  static std::pair<WideUInt, WideUInt> divmod(const WideUInt& n, const WideUInt& d);
  // Integer square root and whether it is exact.
  static std::pair<WideUInt, bool> isqrt(const WideUInt& n);

 private:
  std::size_t used_limbs() const;
  std::array<std::uint32_t, kLimbs> limbs_{};
};

}  // namespace sumlet
