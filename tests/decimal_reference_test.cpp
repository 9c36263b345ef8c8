// SPDX-License-Identifier: MIT
// Randomised differential tests: every decimal result is checked against exact
// big-number arithmetic (and 60-digit floats for ln, exp and pow). The seed is
// fixed, so a failure reproduces.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "number/decimal.h"
#include "number/wide_uint.h"

namespace {

namespace mp = boost::multiprecision;
using BigInt = mp::cpp_int;
using Float = mp::number<mp::cpp_dec_float<60>>;
using sumlet::Decimal;
using sumlet::RoundingMode;
using sumlet::u128;
using sumlet::WideUInt;

// A decimal holds at most 28 fractional digits and a mantissa below 2^96. kMantissaLimit is the
// same bound as an exclusive BigInt.
constexpr unsigned kMaxScale = 28;
constexpr u128 kMaxMantissa = (static_cast<u128>(1) << 96) - 1;
const BigInt kMantissaLimit = BigInt(1) << 96;

BigInt pow10(unsigned n) { return mp::pow(BigInt(10), n); }

// Joins the two 64-bit halves of a u128 into a BigInt.
BigInt big(u128 v) {
  return (BigInt(static_cast<std::uint64_t>(v >> 64)) << 64) | BigInt(static_cast<std::uint64_t>(v));
}

// Keeps only the low 128 bits of v, split into two 64-bit halves.
u128 small(const BigInt& v) {
  const BigInt mask = (BigInt(1) << 64) - 1;
  return (static_cast<u128>(static_cast<std::uint64_t>((v >> 64) & mask)) << 64) | static_cast<std::uint64_t>(v & mask);
}

// sign * mag / 10^scale, written independently of the decimal.
struct Ref {
  BigInt mag;
  unsigned scale = 0;
  bool negative = false;

  BigInt signed_mag() const { return negative ? BigInt(-mag) : mag; }
  std::string str() const {
    std::string digits = mag.str();
    // Pads with leading zeros so that at least one digit stands before the point. For example, mag
    // 5 at scale 3 becomes "0005" and then "0.005", keeping every digit of the scale. A zero is
    // printed without a sign.
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    return (negative && mag != 0 ? "-" : "") + digits;
  }
};

Ref ref_of(const Decimal& d) { return {big(d.mantissa()), d.scale(), d.is_negative()}; }

// Built digit by digit: the string constructor reads a leading zero as octal.
BigInt from_digits(const std::string& digits) {
  BigInt v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

std::string show(const std::optional<Decimal>& d) { return d ? d->to_string() : "fail"; }
std::string show(const std::optional<Ref>& r) { return r ? r->str() : "fail"; }

// Takes a non-negative num and den and rounds the magnitude of their quotient. negative tells
// Floor and Ceiling which way is away from zero. half compares 2r with den: for 25 / 10, q = 2 and
// r = 5 is a tie, so HalfEven keeps 2 and HalfAwayFromZero gives 3.
BigInt divide_rounded(const BigInt& num, const BigInt& den, bool negative, RoundingMode mode) {
  BigInt q = num / den;
  BigInt r = num % den;
  if (r == 0) return q;
  int half = (r * 2 < den) ? -1 : (r * 2 == den ? 0 : 1);
  bool up = false;
  switch (mode) {
    case RoundingMode::TowardZero:
      break;
    case RoundingMode::Floor:
      up = negative;
      break;
    case RoundingMode::Ceiling:
      up = !negative;
      break;
    case RoundingMode::HalfAwayFromZero:
      up = half >= 0;
      break;
    case RoundingMode::HalfEven:
      up = half > 0 || (half == 0 && (q & 1) != 0);
      break;
  }
  return up ? q + 1 : q;
}

// The exact value num/den (num >= 0) at the largest scale <= max_scale whose
// rounding, half-even unless told, fits 96 bits.
std::optional<Ref> fit(const BigInt& num, const BigInt& den, bool negative, unsigned max_scale,
                       RoundingMode mode = RoundingMode::HalfEven) {
  // Tries scales from max_scale, capped at 28, downward. The first rounding below 2^96 wins, and
  // if even scale 0 overflows the result is nullopt. A result that rounds to zero loses its sign.
  for (int s = static_cast<int>(std::min(max_scale, kMaxScale)); s >= 0; --s) {
    BigInt q = divide_rounded(num * pow10(static_cast<unsigned>(s)), den, negative, mode);
    if (q < kMantissaLimit) return Ref{q, static_cast<unsigned>(s), negative && q != 0};
  }
  return std::nullopt;
}

// Needs scale >= r.scale, because the exponent is an unsigned difference.
BigInt aligned(const Ref& r, unsigned scale) { return r.signed_mag() * pow10(scale - r.scale); }

std::optional<Ref> ref_add(const Ref& a, const Ref& b) {
  unsigned scale = std::max(a.scale, b.scale);
  // The sum is exact at the larger of the two scales, so fit rounds only when the mantissa
  // overflows.
  BigInt sum = aligned(a, scale) + aligned(b, scale);
  return fit(mp::abs(sum), pow10(scale), sum < 0, scale);
}

std::optional<Ref> ref_mul(const Ref& a, const Ref& b) {
  // The exact product's scale is the sum of both scales, and fit then drops digits until the
  // mantissa fits.
  return fit(a.mag * b.mag, pow10(a.scale + b.scale), a.negative != b.negative, a.scale + b.scale);
}

std::optional<Ref> ref_div(const Ref& a, const Ref& b) {
  if (b.mag == 0) return std::nullopt;
  // num / den equals a / b with both scales removed.
  BigInt num = a.mag * pow10(b.scale);
  BigInt den = b.mag * pow10(a.scale);
  bool negative = a.negative != b.negative;
  // An exact quotient keeps the dividend's extra digits, or as few more as it needs.
  for (unsigned k = a.scale > b.scale ? a.scale - b.scale : 0; k <= kMaxScale; ++k) {
    if ((num * pow10(k)) % den == 0) return fit(num, den, negative, k);
  }
  return fit(num, den, negative, kMaxScale);
}

std::optional<Ref> ref_rem(const Ref& a, const Ref& b) {
  if (b.mag == 0) return std::nullopt;
  unsigned scale = std::max(a.scale, b.scale);
  // Both magnitudes are aligned to the common scale, and the remainder takes the dividend's sign:
  // -7 mod 3 gives -1.
  BigInt r = (a.mag * pow10(scale - a.scale)) % (b.mag * pow10(scale - b.scale));
  return Ref{r, scale, a.negative && r != 0};
}

Ref ref_round(const Ref& a, unsigned digits, RoundingMode mode) {
  // A value with no more than the requested digits comes back unchanged, with its scale kept.
  if (a.scale <= digits) return a;
  BigInt q = divide_rounded(a.mag, pow10(a.scale - digits), a.negative, mode);
  return {q, digits, a.negative && q != 0};
}

std::optional<Ref> ref_powi(const Ref& base, std::int64_t e) {
  const Ref one{1, 0, false};
  // A zero exponent gives 1 even for a zero base.
  if (e == 0) return one;
  if (base.mag == 0) return Ref{};
  // A base of exactly +1 at any scale, such as 1.00, is returned as it is, scale included.
  if ((base.mag == pow10(base.scale) && !base.negative) || e == 1) return base;
  if (e < 0) {
    std::optional<Ref> power = ref_powi(base, -e);
    // If the positive power overflows, its reciprocal is taken as zero at scale 28. Otherwise the
    // result is 1 divided by the power.
    if (!power) return Ref{0, kMaxScale, false};
    return ref_div(one, *power);
  }
  Ref result = one;
  Ref square = base;
  // Binary exponentiation, with every multiplication rounded through fit. The square is only
  // updated while higher bits remain, so a final needless squaring cannot make the power fail.
  for (std::int64_t n = e; n != 0; n >>= 1) {
    if (n & 1) {
      auto product = ref_mul(result, square);
      if (!product) return std::nullopt;
      result = *product;
    }
    if (n > 1) {
      auto next = ref_mul(square, square);
      if (!next) return std::nullopt;
      square = *next;
    }
  }
  return result;
}

// Inputs biased toward the edges of the representation.
class Gen {
 public:
  // A fixed seed makes every run produce the same inputs.
  explicit Gen(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  bool coin() { return below(2) == 0; }

  u128 mantissa() {
    // The ten buckets give zero, 1 to 3, values just under the maximum, exact powers of ten up to
    // 10^28, their neighbours, neighbours of powers of two clamped to the maximum, and otherwise a
    // random bit length.
    switch (below(10)) {
      case 0:
        return 0;
      case 1:
        return 1 + below(3);
      case 2:
        return kMaxMantissa - below(3);
      case 3:
        return small(pow10(static_cast<unsigned>(below(29))));
      case 4: {
        u128 p = small(pow10(static_cast<unsigned>(1 + below(28))));
        return coin() ? p - 1 : p + 1;
      }
      case 5: {
        u128 p = static_cast<u128>(1) << below(96);
        u128 v = p + below(3) - 1;
        return v > kMaxMantissa ? kMaxMantissa : v;
      }
      default: {
        // bits ranges from 0 to 96. Setting the top bit makes the value's length exactly that many
        // bits.
        unsigned bits = static_cast<unsigned>(below(97));
        u128 v = (static_cast<u128>(rng_()) << 64) | rng_();
        if (bits == 0) return 0;
        v &= (static_cast<u128>(1) << bits) - 1;
        return v | (static_cast<u128>(1) << (bits - 1));
      }
    }
  }

  unsigned scale() {
    // Picks scale 0, 27 or 28, 0 to 4, or any scale up to 28.
    switch (below(4)) {
      case 0:
        return 0;
      case 1:
        return kMaxScale - static_cast<unsigned>(below(2));
      case 2:
        return static_cast<unsigned>(below(5));
      default:
        return static_cast<unsigned>(below(kMaxScale + 1));
    }
  }

  // The parts are always within range, so dereferencing from_parts' optional is sound here.
  Decimal decimal() { return *Decimal::from_parts(mantissa(), scale(), coin()); }

  // A decimal with a few significant digits, so products and powers stay exact more often.
  Decimal short_decimal() {
    return *Decimal::from_parts(below(coin() ? 100 : 100000), static_cast<unsigned>(below(6)), coin());
  }

  std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
      s.push_back(static_cast<char>('0' + (below(4) == 0 ? (coin() ? 0 : 9) : below(10))));
    return s;
  }

 private:
  std::mt19937_64 rng_;
};

BigInt big(const WideUInt& w) {
  BigInt v = 0;
  // Reads the 512-bit value as four 128-bit chunks, starting with the most significant.
  for (unsigned shift = 512; shift > 0;) {
    shift -= 128;
    v = (v << 128) | big((w >> shift).low_u128());
  }
  return v;
}

// Limbs that steer long division into its rarely taken corrections.
WideUInt awkward_wide(Gen& gen, unsigned limbs) {
  static constexpr std::uint32_t kLimbs[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
  WideUInt w;
  for (unsigned i = 0; i < limbs; ++i) {
    std::uint32_t limb =
        gen.coin() ? kLimbs[gen.below(std::size(kLimbs))] : static_cast<std::uint32_t>(gen.below(1ULL << 32));
    // Each new 32-bit limb is shifted in below the previous ones, so the first limb drawn ends up
    // most significant.
    w = (w << 32) + WideUInt::from_u128(limb);
  }
  return w;
}

std::string describe(const Decimal& a, const char* op, const Decimal& b) {
  return a.to_string() + " " + op + " " + b.to_string();
}

// Collects mismatches without flooding the output.
class Mismatches {
 public:
  void check(const std::string& actual, const std::string& expected, const std::string& what) {
    if (actual == expected) return;
    // Every mismatch is counted, but only the first ten are reported. The destructor fails the
    // test if any mismatch occurred.
    if (count_++ < 10) ADD_FAILURE() << what << "\n  actual:   " << actual << "\n  expected: " << expected;
  }
  ~Mismatches() { EXPECT_EQ(count_, 0) << "mismatching cases"; }

 private:
  int count_ = 0;
};

constexpr int kCases = 20000;

TEST(DecimalReference, AddAndSubRoundOnceFromTheExactSum) {
  Gen gen(1);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = gen.decimal();
    // Every fourth b is a short decimal, so sums of very different sizes are covered.
    Decimal b = i % 4 == 0 ? gen.short_decimal() : gen.decimal();
    Ref ra = ref_of(a), rb = ref_of(b);
    // Negates b while keeping zero non-negative, so subtraction is checked as adding the negation.
    Ref neg_b{rb.mag, rb.scale, !rb.negative && rb.mag != 0};
    m.check(show(a.checked_add(b)), show(ref_add(ra, rb)), describe(a, "+", b));
    m.check(show(a.checked_sub(b)), show(ref_add(ra, neg_b)), describe(a, "-", b));
  }
}

TEST(DecimalReference, MulRoundsOnceFromTheExactProduct) {
  Gen gen(2);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = i % 3 == 0 ? gen.short_decimal() : gen.decimal();
    Decimal b = i % 2 == 0 ? gen.short_decimal() : gen.decimal();
    m.check(show(a.checked_mul(b)), show(ref_mul(ref_of(a), ref_of(b))), describe(a, "*", b));
  }
}

TEST(DecimalReference, DivKeepsExactDigitsOrRoundsToTheFinestFit) {
  Gen gen(3);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = i % 3 == 0 ? gen.short_decimal() : gen.decimal();
    Decimal b = i % 2 == 0 ? gen.short_decimal() : gen.decimal();
    // In every fifth case a is replaced by a * b whenever that product fits, so the quotient is
    // often exact.
    if (i % 5 == 0) {
      // A product divided by a factor is exact, exercising the trailing-zero logic.
      if (auto p = a.checked_mul(b)) a = *p;
    }
    m.check(show(a.checked_div(b)), show(ref_div(ref_of(a), ref_of(b))), describe(a, "/", b));
  }
}

TEST(DecimalReference, RemIsExactWithTheDividendsSign) {
  Gen gen(4);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = gen.decimal();
    Decimal b = i % 2 == 0 ? gen.short_decimal() : gen.decimal();
    m.check(show(a.checked_rem(b)), show(ref_rem(ref_of(a), ref_of(b))), describe(a, "mod", b));
  }
}

TEST(DecimalReference, RoundDpInEveryMode) {
  constexpr RoundingMode kModes[] = {RoundingMode::HalfAwayFromZero, RoundingMode::HalfEven, RoundingMode::TowardZero,
                                     RoundingMode::Floor, RoundingMode::Ceiling};
  Gen gen(5);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = gen.decimal();
    // Up to 30 digits, beyond the maximum scale of 28, so the cases where rounding changes nothing
    // are covered too.
    unsigned digits = static_cast<unsigned>(gen.below(31));
    for (RoundingMode mode : kModes) {
      m.check(
          a.round_dp(digits, mode).to_string(), ref_round(ref_of(a), digits, mode).str(),
          a.to_string() + " round_dp " + std::to_string(digits) + " mode " + std::to_string(static_cast<int>(mode)));
    }
  }
}

TEST(DecimalReference, OrderingAndIntegerConversions) {
  Gen gen(6);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = gen.decimal();
    // Equal values with different scales must compare equal.
    Decimal b = gen.decimal();
    if (i % 4 == 0) {
      // The same value written with more trailing zeros must compare equal.
      unsigned extra = static_cast<unsigned>(gen.below(kMaxScale + 1 - a.scale()));
      BigInt widened = big(a.mantissa()) * pow10(extra);
      // b becomes a's mantissa times 10^extra at the higher scale, provided that fits in 96 bits.
      // Otherwise b stays random.
      if (widened < kMantissaLimit) b = *Decimal::from_parts(small(widened), a.scale() + extra, a.is_negative());
    }
    Ref ra = ref_of(a), rb = ref_of(b);
    unsigned scale = std::max(ra.scale, rb.scale);
    BigInt diff = aligned(ra, scale) - aligned(rb, scale);
    auto order = a <=> b;
    int actual = order < 0 ? -1 : (order > 0 ? 1 : 0);
    int expected = diff < 0 ? -1 : (diff > 0 ? 1 : 0);
    m.check(std::to_string(actual), std::to_string(expected), describe(a, "<=>", b));
    m.check(std::to_string(a == b), std::to_string(diff == 0), describe(a, "==", b));

    // BigInt division truncates toward zero, which is the expected to_i64 result. Anything outside
    // the int64 range is expected to fail.
    BigInt truncated = ra.signed_mag() / pow10(ra.scale);
    bool fits =
        truncated >= std::numeric_limits<std::int64_t>::min() && truncated <= std::numeric_limits<std::int64_t>::max();
    auto i64 = a.to_i64();
    m.check(i64 ? std::to_string(*i64) : "fail", fits ? truncated.str() : "fail", a.to_string() + " to_i64");

    // to_f64 has to equal strtod applied to the exact decimal text, so its result must be
    // correctly rounded.
    double expected_f64 = std::strtod(ra.str().c_str(), nullptr);
    m.check(std::to_string(a.to_f64() == expected_f64), "1", a.to_string() + " to_f64");
    m.check(std::to_string(a.is_integer()), std::to_string(ra.mag % pow10(ra.scale) == 0),
            a.to_string() + " is_integer");
  }
}

TEST(DecimalReference, TextRoundTrips) {
  Gen gen(7);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    Decimal a = gen.decimal();
    // Printing and then parsing must give back the same text, scale included.
    m.check(show(Decimal::parse(a.to_string())), a.to_string(), "parse " + a.to_string());
    auto back = Decimal::parse_scientific(a.to_scientific_string());
    m.check(std::to_string(back && *back == a), "1", "scientific " + a.to_scientific_string());
  }
}

TEST(DecimalReference, ArbitraryTextParsesToValidDecimalsOrFails) {
  static constexpr char kAlphabet[] = "0123456789000999._-+eE, x";
  Gen gen(17);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    std::string text;
    // Each string has up to 39 characters from the alphabet, so most strings fail to parse. Only
    // those that do parse are checked.
    for (std::size_t n = gen.below(40); n > 0; --n) text.push_back(kAlphabet[gen.below(sizeof kAlphabet - 1)]);
    for (auto parsed : {Decimal::parse(text), Decimal::parse_scientific(text)}) {
      if (!parsed) continue;
      // A successful parse holds a representable decimal that prints and reads back unchanged.
      m.check(show(Decimal::parse(parsed->to_string())), parsed->to_string(), "reparse of " + text);
      m.check(std::to_string(parsed->scale() <= kMaxScale && parsed->mantissa() <= kMaxMantissa), "1", text);
    }
  }
}

TEST(DecimalReference, ParseRoundsLongFractionsOnce) {
  Gen gen(8);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    std::string integer = gen.digits(gen.below(32));
    std::string fraction = gen.digits(gen.below(46));
    if (integer.empty() && fraction.empty()) integer = "0";
    bool negative = gen.coin();
    std::string text = (negative ? "-" : (gen.below(8) == 0 ? "+" : "")) + integer;
    if (!fraction.empty() || gen.below(8) == 0) text += "." + fraction;
    // The expected value is all the digits at the scale of the fraction, rounded half-even once to
    // the largest scale that fits.
    auto expected = fit(from_digits(integer + fraction), pow10(static_cast<unsigned>(fraction.size())), negative,
                        static_cast<unsigned>(fraction.size()));
    m.check(show(Decimal::parse(text)), show(expected), "parse " + text);
  }
}

TEST(DecimalReference, ParseScientificIsExactOrRoundsPast28Places) {
  Gen gen(9);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    std::string integer = gen.digits(gen.below(31));
    std::string fraction = gen.digits(gen.below(34));
    if (integer.empty() && fraction.empty()) integer = "1";
    bool negative = gen.coin();
    int exponent = static_cast<int>(gen.below(81)) - 40;
    std::string text = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction) +
                       (gen.coin() ? "e" : "E") + (exponent >= 0 && gen.coin() ? "+" : "") + std::to_string(exponent);

    BigInt mag = from_digits(integer + fraction);
    // The scale is the number of fraction digits minus the exponent. For "1.25e1", mag is 125 and
    // the scale is 2 - 1 = 1, so the value is 12.5.
    int scale = static_cast<int>(fraction.size()) - exponent;
    // Trailing zeros give up fractional digits beyond 28 without rounding.
    while (scale > static_cast<int>(kMaxScale) && mag != 0 && mag % 10 == 0) {
      mag /= 10;
      --scale;
    }
    // A zero keeps at most 28 fractional digits.
    if (mag == 0) scale = std::min(scale, static_cast<int>(kMaxScale));
    std::optional<Ref> expected;
    if (scale > static_cast<int>(kMaxScale)) {
      // Digits past 28 places that are not zeros are rounded half away from zero. This differs
      // from the half-even rounding that parse uses.
      expected = fit(mag, pow10(static_cast<unsigned>(scale)), negative, kMaxScale, RoundingMode::HalfAwayFromZero);
    } else {
      if (scale < 0) {
        // A negative scale is multiplied out into an integer at scale 0.
        mag *= pow10(static_cast<unsigned>(-scale));
        scale = 0;
      }
      expected = fit(mag, pow10(static_cast<unsigned>(scale)), negative, static_cast<unsigned>(scale));
    }
    m.check(show(Decimal::parse_scientific(text)), show(expected), "parse_scientific " + text);
  }
}

// The double written out exactly, shortened to fewer than 2^52 in the mantissa
// one digit at a time (half up), then to 28 fractional digits, then trimmed.
std::optional<Ref> ref_from_f64(double v) {
  // A non-finite value, or one of magnitude 2^96 or more, fails.
  if (!std::isfinite(v) || std::fabs(v) >= 0x1p96) return std::nullopt;
  int e = 0;
  double fraction = std::frexp(std::fabs(v), &e);
  // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 turns it into the exact 53-bit
  // integer mantissa, so that v = mag * 2^e.
  BigInt mag = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e -= 53;
  unsigned scale = 0;
  if (e >= 0) {
    mag <<= e;
  } else {
    // Since 2^-k = 5^k / 10^k, the binary fraction becomes an exact decimal at scale k.
    mag *= mp::pow(BigInt(5), static_cast<unsigned>(-e));
    scale = static_cast<unsigned>(-e);
  }
  // Each pass rounds the previous result half up by one digit, until the mantissa is below 2^52 or
  // the scale reaches 0.
  while (mag >= (BigInt(1) << 52) && scale > 0) {
    mag = (mag + 5) / 10;
    --scale;
  }
  if (scale > kMaxScale) {
    mag = divide_rounded(mag, pow10(scale - kMaxScale), false, RoundingMode::HalfAwayFromZero);
    scale = kMaxScale;
  }
  while (scale > 0 && mag % 10 == 0) {
    mag /= 10;
    --scale;
  }
  // A zero, including -0.0, gives an unsigned zero.
  if (mag == 0) return Ref{};
  return Ref{mag, scale, v < 0};
}

TEST(DecimalReference, FromF64KeepsSixteenDigits) {
  Gen gen(10);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    double v = 0;
    if (i % 2 == 0) {
      // A random sign and 52-bit fraction, with the biased exponent field kept between 1023 - 110
      // and 1023 + 99. The inputs therefore range from tiny values to ones above 2^96, which must
      // fail.
      std::uint64_t bits = (static_cast<std::uint64_t>(gen.below(2)) << 63) |
                           (static_cast<std::uint64_t>(1023 - 110 + gen.below(210)) << 52) |
                           gen.below(std::uint64_t{1} << 52);
      std::memcpy(&v, &bits, sizeof v);
    } else {
      // Short decimals, the doubles people type.
      v = static_cast<double>(gen.below(100000)) / std::pow(10.0, static_cast<double>(gen.below(8)));
      if (gen.coin()) v = -v;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    m.check(show(Decimal::from_f64(v)), show(ref_from_f64(v)), std::string("from_f64 ") + text);
  }
}

TEST(DecimalReference, SqrtIsExactOrCorrectlyRounded) {
  Gen gen(11);
  Mismatches m;
  for (int i = 0; i < kCases / 4; ++i) {
    Decimal a = gen.decimal().abs();
    // Every third a is the square of its own 14-place truncation, so its root is often exact. If
    // the product fails, a stays as it was.
    if (i % 3 == 0)
      a = a.round_dp(14, RoundingMode::TowardZero).checked_mul(a.round_dp(14, RoundingMode::TowardZero)).value_or(a);
    Ref ra = ref_of(a);
    std::optional<Ref> expected;
    if (ra.mag == 0) {
      expected = Ref{};
    } else {
      // The root is tried at the largest scale whose mantissa fits 96 bits.
      for (int t = kMaxScale; t >= 0; --t) {
        // N = a * 10^(2t); the root at scale t is floor(sqrt N), rounded up when N >= r^2 + r + 1/4.
        BigInt num = ra.mag * pow10(2 * static_cast<unsigned>(t));
        BigInt den = pow10(ra.scale);
        BigInt r = mp::sqrt(BigInt(num / den));
        bool exact = r * r * den == num;
        // r^2 + r + 1/4 is (r + 1/2)^2, so the root rounds up when sqrt N lies above r + 1/2.
        if (!exact && 4 * num > (4 * r * r + 4 * r + 1) * den) r += 1;
        if (r >= kMantissaLimit) continue;
        unsigned scale = static_cast<unsigned>(t);
        // Only exact roots are trimmed of trailing zeros. For a = 4, the root 2 * 10^28 at scale
        // 28 becomes 2 at scale 0.
        while (exact && scale > 0 && r % 10 == 0) {
          r /= 10;
          --scale;
        }
        expected = Ref{r, scale, false};
        break;
      }
    }
    m.check(show(a.sqrt()), show(expected), "sqrt " + a.to_string());
    // The root of a negative number fails, except that the root of zero gives "0".
    m.check(show((-a).sqrt()), a.is_zero() ? "0" : "fail", "sqrt -" + a.to_string());
  }
}

// Checks a transcendental result against a 60-digit reference: the scale must be
// the largest that fits and the digits correctly rounded, short of a near tie.
void check_transcendental(Mismatches& m, const std::optional<Decimal>& actual, const Float& exact,
                          const std::string& what) {
  Float magnitude = mp::abs(exact);
  std::optional<Ref> expected;
  Float scaled;
  // Finds the largest scale at which the nearest integer to |exact| * 10^s is below 2^96.
  for (int s = kMaxScale; s >= 0; --s) {
    scaled = magnitude * mp::pow(Float(10), s);
    Float rounded = mp::floor(scaled + Float("0.5"));
    // Boost's conversion of a zero float trips on its exponent, so skip it.
    BigInt nearest = rounded == 0 ? BigInt(0) : rounded.convert_to<BigInt>();
    if (nearest < kMantissaLimit) {
      expected = Ref{nearest, static_cast<unsigned>(s), exact < 0 && nearest != 0};
      break;
    }
  }
  // A failure on either side, or a scale that differs, is reported straight away.
  if (!actual || !expected || actual->scale() != expected->scale) {
    m.check(show(actual), show(expected), what);
    return;
  }
  // error is measured in units of the last place. It may be up to 0.5, or up to 1.000001 when the
  // exact value lies within 1e-6 of a half, where 60 digits cannot settle the direction. The sign
  // must match unless the result is zero.
  Float error = mp::abs(Float(big(actual->mantissa()).str()) - scaled);
  bool near_tie = mp::abs(scaled - mp::floor(scaled) - Float("0.5")) < Float("1e-6");
  bool sign_ok = actual->is_negative() == (exact < 0) || actual->is_zero();
  if (!sign_ok || error > Float("1.000001") || (!near_tie && error > Float("0.5"))) {
    m.check(show(actual), show(expected), what);
  }
}

Float to_float(const Decimal& d) { return Float(d.to_string()); }

TEST(DecimalReference, LnIsCorrectlyRounded) {
  Gen gen(12);
  Mismatches m;
  for (int i = 0; i < kCases / 4; ++i) {
    Decimal a = gen.decimal().abs();
    // Every fourth input is 1 plus or minus a delta with 6 to 28 decimal places.
    if (i % 4 == 0) {
      // Close to 1, where the logarithm is tiny.
      Decimal delta =
          *Decimal::from_parts(gen.below(1000000) + 1, 6 + static_cast<unsigned>(gen.below(23)), gen.coin());
      a = *Decimal::from_i64(1).checked_add(delta);
    }
    // The logarithm of 0 fails, that of exactly 1 gives "0", and that of a negative number fails.
    if (a.is_zero()) {
      m.check(show(a.ln()), "fail", "ln 0");
      continue;
    }
    if (a == Decimal::from_i64(1)) {
      m.check(show(a.ln()), "0", "ln " + a.to_string());
      continue;
    }
    check_transcendental(m, a.ln(), mp::log(to_float(a)), "ln " + a.to_string());
    m.check(show((-a).ln()), "fail", "ln -" + a.to_string());
  }
}

TEST(DecimalReference, ExpIsCorrectlyRounded) {
  Gen gen(13);
  Mismatches m;
  for (int i = 0; i < kCases / 4; ++i) {
    Decimal a = gen.decimal();
    if (i % 4 != 0) {
      // Mostly the interesting range, up to where the result overflows.
      u128 integer = gen.below(72);
      unsigned scale = static_cast<unsigned>(gen.below(27));
      u128 mantissa = integer * small(pow10(scale)) + small(big(gen.mantissa()) % pow10(scale));
      a = *Decimal::from_parts(mantissa, scale, gen.coin());
    }
    Float x = to_float(a);
    std::string what = "exp " + a.to_string();
    if (a.is_zero()) {
      m.check(show(a.exp()), "1", what);
    } else if (x > 70) {
      m.check(show(a.exp()), "fail", what);
    } else if (x < -70) {
      m.check(show(a.exp()), "0.0000000000000000000000000000", what);
    } else {
      check_transcendental(m, a.exp(), mp::exp(x), what);
    }
  }
}

TEST(DecimalReference, FractionalPowerFollowsExpOfLn) {
  Gen gen(14);
  Mismatches m;
  for (int i = 0; i < kCases / 4; ++i) {
    Decimal base =
        *Decimal::from_parts(gen.below(10000000) + 1, static_cast<unsigned>(gen.below(8)), gen.below(4) == 0);
    Decimal exponent = *Decimal::from_parts(gen.below(100000), static_cast<unsigned>(1 + gen.below(4)), gen.coin());
    // Every third case uses a base of 1 plus or minus delta with an exponent near target / delta.
    // Since ln(1 + delta) is close to delta, y stays within a few units. The exponent is rounded
    // to one place and shifted by 0.5 if it came out as an integer.
    if (i % 3 == 0) {
      // A base near 1 under a huge exponent: ln|base| is tiny and its error gets magnified.
      Decimal delta =
          *Decimal::from_parts(gen.below(1000000) + 1, 8 + static_cast<unsigned>(gen.below(21)), gen.coin());
      base = *Decimal::from_i64(1).checked_add(delta);
      Decimal target = *Decimal::from_parts(gen.below(5000) + 1, 3, gen.coin());
      exponent = target.checked_div(delta)->round_dp(1, RoundingMode::HalfEven);
      if (exponent.is_integer()) exponent = exponent.checked_add(*Decimal::parse("0.5")).value_or(exponent);
    }
    // Integer exponents and a base of exactly 1 are skipped, since only fractional powers are
    // checked here.
    if (exponent.is_integer() || base == Decimal::from_i64(1)) continue;
    Float y = to_float(exponent) * mp::log(mp::abs(to_float(base)));
    std::string what = describe(base, "^", exponent);
    if (y > 70) {
      m.check(show(base.checked_pow(exponent)), "fail", what);
    } else if (y < -70) {
      m.check(show(base.checked_pow(exponent)), "0.0000000000000000000000000000", what);
    } else {
      Float expected = mp::exp(y);
      // y uses |base|, so a negative base is expected to give the negated power of its magnitude.
      check_transcendental(m, base.checked_pow(exponent), base.is_negative() ? Float(-expected) : expected, what);
    }
  }
}

TEST(DecimalReference, IntegerPowerSquaresAndMultiplies) {
  Gen gen(15);
  Mismatches m;
  for (int i = 0; i < kCases / 4; ++i) {
    Decimal base = i % 2 == 0 ? gen.short_decimal() : gen.decimal();
    // Exponents run from -40 to 40. checked_powi and checked_pow with the same integer exponent
    // must both match the same reference.
    std::int64_t e = static_cast<std::int64_t>(gen.below(81)) - 40;
    m.check(show(base.checked_powi(e)), show(ref_powi(ref_of(base), e)),
            base.to_string() + " powi " + std::to_string(e));
    m.check(show(base.checked_pow(Decimal::from_i64(e))), show(ref_powi(ref_of(base), e)),
            base.to_string() + " pow " + std::to_string(e));
  }
}

TEST(WideUIntReference, DivmodAndIsqrtMatchBigIntegers) {
  Gen gen(16);
  Mismatches m;
  for (int i = 0; i < kCases; ++i) {
    // n has up to 16 limbs (512 bits) and d up to 8 limbs. A zero divisor is skipped.
    WideUInt n = awkward_wide(gen, 1 + static_cast<unsigned>(gen.below(16)));
    WideUInt d = awkward_wide(gen, 1 + static_cast<unsigned>(gen.below(8)));
    if (d.is_zero()) continue;
    BigInt bn = big(n), bd = big(d);
    auto [q, r] = WideUInt::divmod(n, d);
    std::string what = bn.str() + " divmod " + bd.str();
    m.check(big(q).str() + " " + big(r).str(), BigInt(bn / bd).str() + " " + BigInt(bn % bd).str(), what);
    // isqrt and the product are checked only when n has at most 256 bits. Since d has at most 256
    // bits, n * d then fits in 512 bits.
    if (n.bit_length() <= 256) {
      auto [root, exact] = WideUInt::isqrt(n);
      BigInt expected = mp::sqrt(bn);
      m.check(big(root).str() + (exact ? " exact" : ""), expected.str() + (expected * expected == bn ? " exact" : ""),
              "isqrt " + bn.str());
      m.check(big(n * d).str(), BigInt(bn * bd).str(), bn.str() + " * " + bd.str());
    }
  }
}

}  // namespace
