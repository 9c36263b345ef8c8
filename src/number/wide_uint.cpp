// SPDX-License-Identifier: MIT
#include "number/wide_uint.h"

#include <bit>

namespace sumlet {

namespace {
// One limb's range. It is used to undo a borrow and to bound a quotient digit estimate.
constexpr std::uint64_t kBase = 1ULL << 32;
}

// The value is stored least significant limb first in limbs 0 to 3; the higher limbs stay zero.
WideUInt WideUInt::from_u128(u128 v) {
  WideUInt r;
  for (std::size_t i = 0; i < 4; ++i) {
    r.limbs_[i] = static_cast<std::uint32_t>(v);
    v >>= 32;
  }
  return r;
}

WideUInt WideUInt::pow10(unsigned exponent) {
  WideUInt r = from_u128(1);
  r.mul_pow10(exponent);
  return r;
}

// Counts the limbs up to the highest nonzero one and returns 0 for zero. Several loops stop at
// this count, skipping high zero limbs.
std::size_t WideUInt::used_limbs() const {
  std::size_t n = kLimbs;
  while (n > 0 && limbs_[n - 1] == 0) --n;
  return n;
}

bool WideUInt::is_zero() const { return used_limbs() == 0; }

unsigned WideUInt::bit_length() const {
  std::size_t n = used_limbs();
  if (n == 0) return 0;
  // For 2^32, n is 2 and the top limb is 1 with 31 leading zeros, so the result is 32 + 1 = 33.
  return static_cast<unsigned>(32 * (n - 1)) + (32 - std::countl_zero(limbs_[n - 1]));
}

bool WideUInt::fits_bits(unsigned bits) const { return bit_length() <= bits; }

u128 WideUInt::low_u128() const {
  u128 v = 0;
  // Only limbs 0 to 3 are read, so any bits above 128 are dropped.
  for (std::size_t i = 4; i-- > 0;) v = (v << 32) | limbs_[i];
  return v;
}

void WideUInt::add_small(std::uint32_t v) {
  std::uint64_t carry = v;
  // The loop stops once the carry is spent; a carry out of the top limb is lost.
  for (std::size_t i = 0; i < kLimbs && carry != 0; ++i) {
    carry += limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
}

void WideUInt::mul_small(std::uint32_t v) {
  std::uint64_t carry = 0;
  std::size_t n = used_limbs();
  for (std::size_t i = 0; i < n; ++i) {
    carry += static_cast<std::uint64_t>(limbs_[i]) * v;
    limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  // The limb after the used ones is zero, so plain assignment stores the final carry.
  if (n < kLimbs) limbs_[n] = static_cast<std::uint32_t>(carry);
}

// Works from the top limb down. Since rem is always below the divisor, each cur / divisor fits in
// 32 bits.
std::uint32_t WideUInt::divmod_small(std::uint32_t divisor) {
  std::uint64_t rem = 0;
  for (std::size_t i = used_limbs(); i-- > 0;) {
    std::uint64_t cur = (rem << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(cur / divisor);
    rem = cur % divisor;
  }
  return static_cast<std::uint32_t>(rem);
}

void WideUInt::mul_pow10(unsigned exponent) {
  // 10^9 is the largest power of ten below 2^32.
  for (; exponent >= 9; exponent -= 9) mul_small(1'000'000'000U);
  static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  // After the loop the exponent is between 0 and 8, which indexes kSmall.
  if (exponent > 0) mul_small(kSmall[exponent]);
}

// Each attempt divides a copy and keeps it only when the remainder is zero. For 1200 with a limit
// of 5, the 8-digit and 4-digit attempts fail, the 2-digit one leaves 12, and the 1-digit one
// fails, so 2 is returned.
unsigned WideUInt::remove_trailing_zeros(unsigned limit) {
  unsigned removed = 0;
  // Eight digits at a time, then 4, 2 and 1: fewer than eight remain after the first loop.
  auto try_remove = [&](unsigned digits, std::uint32_t power) {
    // An odd value has no trailing decimal zero, so the division is skipped. removed never exceeds
    // limit, so the subtraction cannot wrap.
    if (limit - removed < digits || (limbs_[0] & 1U) != 0) return false;
    WideUInt shorter = *this;
    if (shorter.divmod_small(power) != 0) return false;
    *this = shorter;
    removed += digits;
    return true;
  };
  while (try_remove(8, 100'000'000U)) {
  }
  try_remove(4, 10'000U);
  try_remove(2, 100U);
  try_remove(1, 10U);
  return removed;
}

// A carry out of limb 15 is dropped, so the sum wraps modulo 2^512.
WideUInt WideUInt::operator+(const WideUInt& other) const {
  WideUInt r;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < kLimbs; ++i) {
    carry += static_cast<std::uint64_t>(limbs_[i]) + other.limbs_[i];
    r.limbs_[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  return r;
}

WideUInt WideUInt::operator-(const WideUInt& other) const {
  WideUInt r;
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < kLimbs; ++i) {
    std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - other.limbs_[i] - borrow;
    borrow = d < 0 ? 1 : 0;
    // On borrow, adding kBase brings the negative difference back into the limb's range.
    r.limbs_[i] = static_cast<std::uint32_t>(d + (borrow ? static_cast<std::int64_t>(kBase) : 0));
  }
  return r;
}

// Schoolbook multiplication. Partial products landing past limb 15 are dropped. limb * limb + r
// limb + carry stays below 2^64.
WideUInt WideUInt::operator*(const WideUInt& other) const {
  WideUInt r;
  std::size_t na = used_limbs();
  std::size_t nb = other.used_limbs();
  for (std::size_t i = 0; i < na; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < nb && i + j < kLimbs; ++j) {
      carry += static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + r.limbs_[i + j];
      r.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Earlier rows wrote only up to limb i + nb - 1, so this limb is still zero.
    if (i + nb < kLimbs) r.limbs_[i + nb] = static_cast<std::uint32_t>(carry);
  }
  return r;
}

// A shift of 512 or more gives zero, since the loop never runs.
WideUInt WideUInt::operator<<(unsigned bits) const {
  WideUInt r;
  std::size_t limb_shift = bits / 32;
  unsigned bit_shift = bits % 32;
  for (std::size_t i = kLimbs; i-- > limb_shift;) {
    std::uint64_t v = static_cast<std::uint64_t>(limbs_[i - limb_shift]) << bit_shift;
    // The bit_shift guard avoids shifting a 32-bit limb by 32, which the language leaves
    // undefined.
    if (bit_shift != 0 && i - limb_shift > 0) v |= limbs_[i - limb_shift - 1] >> (32 - bit_shift);
    r.limbs_[i] = static_cast<std::uint32_t>(v);
  }
  return r;
}

WideUInt WideUInt::operator>>(unsigned bits) const {
  WideUInt r;
  std::size_t limb_shift = bits / 32;
  unsigned bit_shift = bits % 32;
  for (std::size_t i = 0; i + limb_shift < kLimbs; ++i) {
    std::uint64_t v = limbs_[i + limb_shift] >> bit_shift;
    if (bit_shift != 0 && i + limb_shift + 1 < kLimbs) {
      v |= static_cast<std::uint64_t>(limbs_[i + limb_shift + 1]) << (32 - bit_shift);
    }
    r.limbs_[i] = static_cast<std::uint32_t>(v);
  }
  return r;
}

// An index past the 512 bits reads as false.
bool WideUInt::bit(unsigned index) const {
  return index < 32 * kLimbs && ((limbs_[index / 32] >> (index % 32)) & 1U) != 0;
}

bool WideUInt::any_bit_below(unsigned index) const {
  for (std::size_t i = 0; i < kLimbs && 32 * i < index; ++i) {
    unsigned span = index - 32 * static_cast<unsigned>(i);
    // For index 40, limb 0 is tested whole and limb 1 with the mask 0xFF.
    std::uint32_t mask = span >= 32 ? 0xFFFFFFFFU : ((1U << span) - 1);
    if ((limbs_[i] & mask) != 0) return true;
  }
  return false;
}

int compare(const WideUInt& a, const WideUInt& b) {
  // Compares from the most significant limb, so the first difference decides.
  for (std::size_t i = WideUInt::kLimbs; i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// Knuth's algorithm D (TAOCP 4.3.1) on 32-bit limbs.
std::pair<WideUInt, WideUInt> WideUInt::divmod(const WideUInt& n, const WideUInt& d) {
  std::size_t nd = d.used_limbs();
  std::size_t nn = n.used_limbs();
  WideUInt q;
  // When n < d, the quotient is zero and the remainder is n.
  if (compare(n, d) < 0) return {q, n};
  // With a one-limb divisor, divmod_small does the work; the normalised loop below reads v[nd -
  // 2], which needs at least two limbs.
  if (nd == 1) {
    WideUInt quotient = n;
    std::uint32_t r = quotient.divmod_small(d.limbs_[0]);
    return {quotient, from_u128(r)};
  }

  // Shifts the divisor so its top limb has its high bit set, which keeps each quotient digit
  // estimate at most two above the true digit.
  unsigned shift = static_cast<unsigned>(std::countl_zero(d.limbs_[nd - 1]));
  std::array<std::uint32_t, kLimbs> v{};
  std::array<std::uint32_t, kLimbs + 1> u{};
  for (std::size_t i = nd; i-- > 0;) {
    std::uint64_t x = static_cast<std::uint64_t>(d.limbs_[i]) << shift;
    if (shift != 0 && i > 0) x |= d.limbs_[i - 1] >> (32 - shift);
    v[i] = static_cast<std::uint32_t>(x);
  }
  // u has one limb more than n to hold the bits that the shift pushes out of n's top limb.
  u[nn] = shift == 0 ? 0 : n.limbs_[nn - 1] >> (32 - shift);
  for (std::size_t i = nn; i-- > 0;) {
    std::uint64_t x = static_cast<std::uint64_t>(n.limbs_[i]) << shift;
    if (shift != 0 && i > 0) x |= n.limbs_[i - 1] >> (32 - shift);
    u[i] = static_cast<std::uint32_t>(x);
  }

  // Each pass finds quotient limb j from the top nd + 1 limbs of the remainder window.
  for (std::size_t j = nn - nd + 1; j-- > 0;) {
    std::uint64_t top = (static_cast<std::uint64_t>(u[j + nd]) << 32) | u[j + nd - 1];
    std::uint64_t qhat = top / v[nd - 1];
    std::uint64_t rhat = top % v[nd - 1];
    // Lowers the estimate using the second divisor limb. Once rhat reaches kBase the test can no
    // longer hold, so the loop stops.
    while (qhat >= kBase || qhat * v[nd - 2] > ((rhat << 32) | u[j + nd - 2])) {
      --qhat;
      rhat += v[nd - 1];
      if (rhat >= kBase) break;
    }
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    // Subtracts qhat times the divisor from the window, carrying the product's high half and the
    // borrow separately.
    for (std::size_t i = 0; i < nd; ++i) {
      std::uint64_t p = qhat * v[i] + carry;
      carry = p >> 32;
      std::int64_t t = static_cast<std::int64_t>(u[i + j]) - borrow - static_cast<std::int64_t>(p & 0xFFFFFFFFULL);
      u[i + j] = static_cast<std::uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    std::int64_t t = static_cast<std::int64_t>(u[j + nd]) - borrow - static_cast<std::int64_t>(carry);
    u[j + nd] = static_cast<std::uint32_t>(t);
    // A negative top means qhat was one too large: the divisor is added back and the carry out of
    // the top cancels the earlier borrow.
    if (t < 0) {
      --qhat;
      std::uint64_t c = 0;
      for (std::size_t i = 0; i < nd; ++i) {
        c += static_cast<std::uint64_t>(u[i + j]) + v[i];
        u[i + j] = static_cast<std::uint32_t>(c);
        c >>= 32;
      }
      u[j + nd] = static_cast<std::uint32_t>(u[j + nd] + c);
    }
    q.limbs_[j] = static_cast<std::uint32_t>(qhat);
  }

  WideUInt r;
  // The remainder is the low nd limbs of u, shifted back right by the normalising shift.
  for (std::size_t i = 0; i < nd; ++i) {
    std::uint64_t x = u[i] >> shift;
    if (shift != 0) x |= static_cast<std::uint64_t>(u[i + 1]) << (32 - shift);
    r.limbs_[i] = static_cast<std::uint32_t>(x);
  }
  return {q, r};
}

std::pair<WideUInt, bool> WideUInt::isqrt(const WideUInt& n) {
  if (n.is_zero()) return {n, true};
  // Newton's iteration from a power of two above the root decreases monotonically.
  WideUInt x = from_u128(1) << ((n.bit_length() + 1) / 2);
  while (true) {
    WideUInt y = (x + divmod(n, x).first) >> 1;
    if (!(y < x)) break;
    x = y;
  }
  // The root is exact only when its square gives n back: 3 * 3 is not 10, so 10 gives {3, false}.
  return {x, x * x == n};
}

}  // namespace sumlet
